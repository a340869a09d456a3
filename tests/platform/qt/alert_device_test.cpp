/*
 * Drives the Qt alert through its real message box and checks the facts the device reports. The
 * alert answers through a callback, not a return value, so the test shows it, lets the event loop
 * bring up the box, clicks a button or presses Escape, and then waits for the number.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSysInfo>
#include <QTest>

#include "platform/qt/qt_services.h"

namespace dz::qt {
namespace {

// Runs the event loop for up to 100 rounds, 10 ms apart, until a message box is the active modal
// widget. Returns null if none appears in about a second.
QMessageBox* openBox() {
    QMessageBox* box = nullptr;
    for (int i = 0; i < 100 && !box; ++i) {
        QCoreApplication::processEvents();
        box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            QTest::qWait(10);
    }
    return box;
}

struct AlertCase {
    const char* name;
    int press;  // button from 1; 0 closes the box without one
    int answer;
};

TEST(QtAlert, AnswersThePressedButtonAndDismissingIsTheLast) {
    const AlertCase cases[] = {{"first", 1, 1}, {"second", 2, 2}, {"dismissed", 0, 3}};
    for (const auto& c : cases) {
        QtAlert alert;
        int answer = -1;
        alert.show("Title", "Message", {"Yes", "No", "Later"}, [&](int b) { answer = b; });
        EXPECT_EQ(answer, -1) << c.name << ": answered inside show";
        QMessageBox* box = openBox();
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(box->windowTitle(), "Title");
        if (c.press == 0) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else {
            const char* labels[] = {"Yes", "No", "Later"};
            QAbstractButton* target = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                // Found by its label, since the box need not list its buttons in the order they
                // were given.
                if (b->text() == labels[c.press - 1])
                    target = b;
            }
            ASSERT_TRUE(target) << c.name;
            target->click();
        }
        for (int i = 0; i < 100 && answer == -1; ++i)
            QTest::qWait(10);
        EXPECT_EQ(answer, c.answer) << c.name;
    }
}

TEST(QtDevice, ReportsTheMachineAndTheChosenLanguage) {
    QtDevice chosen("Android", "fr");
    EXPECT_EQ(chosen.platformName(), "Android");
    EXPECT_EQ(chosen.environment(), "device");
    EXPECT_EQ(chosen.language(), "fr");
    EXPECT_EQ(chosen.name(), QSysInfo::machineHostName().toStdString());
    EXPECT_EQ(chosen.architecture(), QSysInfo::currentCpuArchitecture().toStdString());
    EXPECT_EQ(chosen.deviceId().size(), 32u);
    EXPECT_EQ(QtDevice("iPhone OS", "").deviceId(), chosen.deviceId());  // stable
    // With no language chosen, the device still has to name one.
    EXPECT_FALSE(QtDevice("iPhone OS", "").language().empty());
}

}  // namespace
}  // namespace dz::qt
