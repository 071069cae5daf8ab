#pragma once
// A script with one field of each kind the loaders read (float, double, string, object
// reference) and a wake count: tests of scenes, templates and copies subclass it under
// the type name their fixtures spell.
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"

#include <string>

namespace test {

class FieldProbe : public engine::Script {
public:
    float limit = 0.0f;
    double big = 0.0;
    std::string raw;
    int awoken = 0;
    engine::Ref<engine::GameObject> spawn;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("limit", limit);
        v.Field("big", big);
        v.Field("raw", raw);
        v.Field("spawn", spawn);
    }
    void Awake() override { ++awoken; }
};

} // namespace test
