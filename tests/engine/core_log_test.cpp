/*
 * Exercises the static logging calls and what listens to them: captures, sinks and the console.
 * The fixture keeps the console quiet and puts its setting back afterwards, so a test that checks
 * console output switches it on itself. Sinks are known by the token AddSink returns and are
 * removed by hand, since their lambdas hold references to locals of the test and must not outlive
 * it.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept per test so that TearDown restores the setting found here, whatever the test did in
        // between.
        consoleWas_ = Log::ConsoleEnabled();
        Log::SetConsoleEnabled(false);
    }
    void TearDown() override { Log::SetConsoleEnabled(consoleWas_); }

private:
    bool consoleWas_ = true;
};

TEST_F(LogTest, CaptureCollectsFormattedEntriesWhileAlive) {
    {
        LogCapture capture;
        Log::Info("StateManager:Set({0})", "Menu");
        Log::Warning("plain {0} text");
        Log::Error("[SODatabaseManager] : QueryMany - No database for data type = {0}", 3);
        Log::Error("bad {1}", 1);
        ASSERT_EQ(capture.entries().size(), 4u);
        EXPECT_EQ(capture.entries()[0].message, "StateManager:Set(Menu)");
        EXPECT_EQ(capture.entries()[1].message, "plain {0} text"); // no arguments: not a format
        EXPECT_EQ(capture.entries()[3].message, "bad {1}");        // faulty format: text kept
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "data type = 3"));
        EXPECT_FALSE(capture.Contains(LogLevel::Info, "data type"));
        EXPECT_EQ(capture.Count(LogLevel::Error), 2);
        EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
        capture.Clear();
        EXPECT_TRUE(capture.entries().empty());
    }
    // A new capture starts empty: messages logged under the earlier one are not replayed, so just
    // "after" is counted.
    LogCapture later;
    Log::Info("after");
    EXPECT_EQ(later.entries().size(), 1u);
}

TEST_F(LogTest, SinksRunInOrderAndMayChangeTheSinkListWhileEmitting) {
    std::vector<std::string> calls;
    int second = 0;
    int added = 0;
    const int first = Log::AddSink([&](const engine::LogEntry& e) {
        calls.push_back("first:" + e.message);
        Log::RemoveSink(second); // removed during the emit: not called any more
        if (added == 0) added = Log::AddSink([&](const engine::LogEntry& x) { calls.push_back("added:" + x.message); });
    });
    // The token is assigned after the first sink captured the variable by reference, so that sink
    // sees the real value when it runs.
    second = Log::AddSink([&](const engine::LogEntry& e) { calls.push_back("second:" + e.message); });
    const int thrower = Log::AddSink([](const engine::LogEntry&) { throw std::runtime_error("sink fault"); });
    int self = 0;
    self = Log::AddSink([&](const engine::LogEntry& e) {
        calls.push_back("self:" + e.message);
        Log::RemoveSink(self); // a sink may remove itself
    });
    EXPECT_NO_THROW(Log::Info("a"));
    EXPECT_NO_THROW(Log::Info("b"));
    Log::RemoveSink(first);
    Log::RemoveSink(added);
    Log::RemoveSink(thrower);
    Log::Info("c");
    // "a" reaches first, which drops second and adds added; the throwing sink does not stop self,
    // which then removes itself. The sink added during "a" first hears "b". By "c" no recording
    // sink is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:a", "self:a", "first:b", "added:b"}));
}

TEST_F(LogTest, ConsoleWritesLevelTaggedLinesToStderrUnlessSwitchedOff) {
    Log::SetConsoleEnabled(true);
    testing::internal::CaptureStderr();
    Log::Info("one {0}", 1);
    Log::Warning("two");
    Log::Error("three {0:0.0}", 3.0);
    Log::SetConsoleEnabled(false);
    Log::Error("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Info] one 1\n[Warning] two\n[Error] three 3.0\n");
}

TEST_F(LogTest, SinkThatLogsDoesNotRecurseForever) {
    LogCapture capture;
    const int token = Log::AddSink([](const engine::LogEntry& e) { Log::Warning("echo {0}", e.message); });
    Log::Info("start");
    Log::RemoveSink(token);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "start"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "echo start"));
    // Every echo is itself a message that could be echoed, so the bound allows a little nesting
    // but no endless chain.
    EXPECT_LT(capture.entries().size(), 10u);
}

} // namespace
