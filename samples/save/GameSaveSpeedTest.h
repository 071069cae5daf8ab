#pragma once
// GameSaveSpeedTest: times repeated writes and reads of the game save against the
// preference store, one button per test. Each test performs its operation _repeat
// times between two readings of the real clock and shows and logs the total and the
// average per operation.
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Text.h"

class GameSaveSpeedTest : public engine::Script {
public:
    engine::Ref<engine::Text> _resultText;
    int _repeat = 10000;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_resultText", _resultText);
        v.Field("_repeat", _repeat);
    }

    void TestSaveInt();
    void TestLoadInt();
    void TestSaveString();
    void TestLoadString();
    void TestSaveIntList();
    void TestLoadIntList();
    void TestSaveIntDictionary();
    void TestLoadIntDictionary();
    void TestSetInt();
    void TestGetInt();
    void TestSetString();
    void TestGetString();

private:
    // Runs `operation` (given the count, _repeat) on the real clock and reports in `format`
    // ({0} the count, {1} the total seconds, {2} the average). A count below 1 is
    // refused with a message instead.
    void Measure(std::string_view format, const std::function<void(int)>& operation);
    void Report(const std::string& message, bool failed);
};
