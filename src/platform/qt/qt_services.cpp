/*
 * Implements the small services on Qt: alerts, links, device details, the clock, console output
 * and exit. Most calls go straight to Qt, but the clock has two modes: it reads the system time
 * until followEngine gives it an engine, and from then on derives its time from that engine's.
 */
#include "platform/qt/qt_services.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSysInfo>
#include <QTimeZone>
#include <QUrl>
#include <cstdio>

#include "platform/engine.h"

namespace dz::qt {

void QtAlert::show(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, std::function<void(int)> onAnswer) {
    // With WA_DeleteOnClose the box frees itself when it closes, so nothing here keeps a pointer
    // to it.
    auto* box = new QMessageBox(parent_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowTitle(QString::fromStdString(title));
    box->setText(QString::fromStdString(title));
    box->setInformativeText(QString::fromStdString(message));
    std::vector<QAbstractButton*> pushButtons;
    for (const std::string& label : buttons)
        pushButtons.push_back(
            box->addButton(QString::fromStdString(label), QMessageBox::ActionRole));
    // An alert without labels still needs a way to close: it gets an OK button, which answers 1.
    if (pushButtons.empty())
        pushButtons.push_back(box->addButton(QMessageBox::Ok));
    box->setEscapeButton(pushButtons.back());
    int count = static_cast<int>(pushButtons.size());
    // The handler holds copies of the callback and the delivery, because show has returned long
    // before it runs; a later setDelivery does not affect a box already open.
    QObject::connect(box, &QMessageBox::finished, box,
                     [box, pushButtons, count, onAnswer, delivery = delivery_] {
                         // Answers count from 1: of three buttons the second gives 2, and closing
                         // without a click gives 3.
                         int answer = count;  // closed without a button: the last one
                         for (int i = 0; i < count; ++i) {
                             if (box->clickedButton() == pushButtons[i])
                                 answer = i + 1;
                         }
                         // The inner call captures by reference, so it must run before this
                         // handler returns.
                         if (onAnswer)
                             deliverWith(delivery, [&] { onAnswer(answer); });
                     });
    // open() returns at once: a nested event loop would run frames inside the game's call.
    box->open();
}

void QtLinks::openUrl(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

QtDevice::QtDevice(std::string platformName, std::string language)
    : platform_(std::move(platformName)), language_(std::move(language)) {
    QByteArray machine = QSysInfo::machineUniqueId();
    // Without a machine id the host name stands in, and the device id then changes when the host
    // is renamed.
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8();
    // SHA-1 gives 40 hexadecimal digits, of which the first 32 are kept.
    id_ = QCryptographicHash::hash(machine, QCryptographicHash::Sha1)
              .toHex()
              .left(32)
              .toUpper()
              .toStdString();
    name_ = QSysInfo::machineHostName().toStdString();
    architecture_ = QSysInfo::currentCpuArchitecture().toStdString();
    if (language_.empty()) {
        QStringList languages = QLocale::system().uiLanguages();
        language_ = languages.isEmpty() ? "en" : languages.first().toStdString();
    }
}

LocalTime QtClock::localTime() const {
    // The engine-driven count holds local time encoded as UTC, so it must be read back as UTC;
    // converting to the local zone would add the offset a second time.
    QDateTime now = engine_ ? QDateTime::fromSecsSinceEpoch(epochSeconds(), QTimeZone::utc())
                            : QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

std::int64_t QtClock::epochSeconds() const {
    // Whole seconds only: from a base of 500 ms, an engine time of 2400 ms is 1.9 s later and adds
    // 1.
    if (engine_)
        return baseEpoch_ + static_cast<std::int64_t>((engine_->now() - baseMs_) / 1000.0);
    return QDateTime::currentSecsSinceEpoch();
}

void QtClock::followEngine(const Engine& engine) {
    QDateTime now = QDateTime::currentDateTime();
    QDate d = now.date();
    QTime t = now.time();
    followEngine(engine, {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

void QtClock::followEngine(const Engine& engine, const LocalTime& start) {
    baseEpoch_ = QDateTime(QDate(start.year, start.month, start.day),
                           QTime(start.hour, start.minute, start.second), QTimeZone::utc())
                     .toSecsSinceEpoch();
    baseMs_ = engine.now();
    // Only the address is kept, so the engine must outlive the clock's use of it.
    engine_ = &engine;
}

void StdoutConsole::line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Flushing each line lets a reader on a pipe see it at once.
    std::fflush(stdout);
}

void QtExit::exit(int code) {
    // The hook runs first, while the event loop has not yet been told to stop.
    if (beforeExit_)
        beforeExit_(code);
    QCoreApplication::exit(code);
}

}  // namespace dz::qt
