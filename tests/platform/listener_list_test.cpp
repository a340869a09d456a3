/*
 * Pins down who gets called when a listener list changes under a running dispatch: lambdas log
 * their calls while one of them adds, cancels, clears or dispatches again. Adding returns a
 * Subscription that keeps the listener in place until it is cancelled or destroyed, so the tests
 * hold these handles in locals. Further tests cover the bool form, which stops at a taker, and
 * handles that end before or after their list.
 */
#include "platform/listener_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace dz {
namespace {

TEST(ListenerList, ListenerAddedDuringDispatchIsFirstCalledByTheNextOne) {
    ListenerList<void(int)> list;
    std::vector<std::string> calls;
    Subscription late;
    Subscription first = list.add([&](int n) {
        calls.push_back("first" + std::to_string(n));
        // Adds just once: dispatch 1 finds late inactive and fills it, dispatch 2 finds it active.
        if (!late.active())
            late = list.add([&](int m) { calls.push_back("late" + std::to_string(m)); });
    });
    list.dispatch(1);
    list.dispatch(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(ListenerList, ListenerRemovedDuringDispatchIsNotCalledLaterInIt) {
    ListenerList<void()> list;
    std::vector<int> calls;
    // Declared ahead of the first listener, whose lambda captures it by reference and cancels it
    // once it is filled.
    Subscription second;
    Subscription first = list.add([&] {
        calls.push_back(1);
        second.cancel();
    });
    second = list.add([&] { calls.push_back(2); });
    Subscription third = list.add([&] { calls.push_back(3); });
    list.dispatch();
    list.dispatch();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 1, 3}));
    EXPECT_EQ(list.size(), 2u);
}

TEST(ListenerList, ListenerCancellingItselfAndNestedDispatch) {
    ListenerList<void()> list;
    int outer = 0, inner = 0;
    Subscription self;
    bool nested = false;
    self = list.add([&] {
        ++outer;
        if (!nested) {
            nested = true;
            list.dispatch();  // nested: both listeners run once more
        }
        self.cancel();
    });
    Subscription other = list.add([&] { ++inner; });
    list.dispatch();
    // The first call sets outer to 1 and dispatches again; that inner round makes outer 2 and
    // inner 1 and cancels self. Back in the first call the second cancel changes nothing, and the
    // outer round goes on to the other listener, making inner 2.
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 2);
    list.dispatch();
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 3);
}

TEST(ListenerList, BoolDispatchStopsAtTheFirstTaker) {
    ListenerList<bool(int)> list;
    std::vector<int> calls;
    Subscription a = list.add([&](int) {
        calls.push_back(1);
        return false;
    });
    Subscription b = list.add([&](int) {
        calls.push_back(2);
        return true;
    });
    Subscription c = list.add([&](int) {
        calls.push_back(3);
        return true;
    });
    EXPECT_TRUE(list.dispatch(0));
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Subscription, DestroyingTheHandleCancels) {
    ListenerList<void()> list;
    int calls = 0;
    {
        Subscription s = list.add([&] { ++calls; });
        list.dispatch();
    }
    list.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.empty());
}

TEST(ListenerList, ClearingDuringADispatchCallsNoOneAfter) {
    ListenerList<void()> list;
    std::vector<int> calls;
    Subscription first = list.add([&] {
        calls.push_back(1);
        list.clear();
    });
    Subscription second = list.add([&] { calls.push_back(2); });
    list.dispatch();
    list.dispatch();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_FALSE(first.active());
    EXPECT_FALSE(second.active());
    EXPECT_TRUE(list.empty());
}

TEST(Subscription, AHandleMayOutliveItsList) {
    Subscription s;
    {
        auto list = std::make_unique<ListenerList<void()>>();
        s = list->add([] {});
    }
    s.cancel();  // the game's listeners may go after its orientation controller
    EXPECT_FALSE(s.active());
}

}  // namespace
}  // namespace dz
