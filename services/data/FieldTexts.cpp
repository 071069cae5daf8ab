/*
 * Turns the less simple field kinds into text for the walker. Each method hands Take a lambda,
 * which runs only for the field whose text is wanted, so collecting names formats nothing.
 */
#include "services/data/FieldTexts.h"

#include "engine/core/Format.h"

namespace Tolvane {

void FieldTexts::Walker::Visit(std::string_view n, float& v) {
    Take(n, [&] { return engine::Format("{0}", v); });
}
void FieldTexts::Walker::Visit(std::string_view n, double& v) {
    Take(n, [&] { return engine::Format("{0}", v); });
}
// Vectors show two decimals per component, so (1, 2.5) reads "(1.00, 2.50)"; quaternions show five
// and colours three.
void FieldTexts::Walker::Visit(std::string_view n, engine::Vector2& v) {
    Take(n, [&] { return engine::Format("({0:0.00}, {1:0.00})", v.x, v.y); });
}
void FieldTexts::Walker::Visit(std::string_view n, engine::Vector3& v) {
    Take(n, [&] { return engine::Format("({0:0.00}, {1:0.00}, {2:0.00})", v.x, v.y, v.z); });
}
void FieldTexts::Walker::Visit(std::string_view n, engine::Vector4& v) {
    Take(n, [&] { return engine::Format("({0:0.00}, {1:0.00}, {2:0.00}, {3:0.00})", v.x, v.y, v.z, v.w); });
}
void FieldTexts::Walker::Visit(std::string_view n, engine::Quaternion& v) {
    Take(n, [&] { return engine::Format("({0:0.00000}, {1:0.00000}, {2:0.00000}, {3:0.00000})", v.x, v.y, v.z, v.w); });
}
void FieldTexts::Walker::Visit(std::string_view n, engine::Color& v) {
    Take(n, [&] { return engine::Format("RGBA({0:0.000}, {1:0.000}, {2:0.000}, {3:0.000})", v.r, v.g, v.b, v.a); });
}
// Falls back to the raw number when there is no enum info or the value has no name in it.
void FieldTexts::Walker::VisitEnum(std::string_view n, std::int64_t& raw, const engine::EnumInfo* info) {
    Take(n, [&] {
        if (info) {
            if (const std::string* name = info->NameOf(raw)) return *name;
        }
        return std::to_string(raw);
    });
}
// Shows the name of the object referred to, or the word "null" when the handle holds none.
void FieldTexts::Walker::VisitRef(std::string_view n, engine::RefField& ref) {
    Take(n, [&] {
        engine::Object* o = ref.value.Get();
        return o ? o->name : std::string("null");
    });
}
// Gives only the element count, so a list of three reads "List(3)".
void FieldTexts::Walker::VisitList(std::string_view n, engine::ListField& list) {
    Take(n, [&] { return "List(" + std::to_string(list.size()) + ")"; });
}

} // namespace Tolvane
