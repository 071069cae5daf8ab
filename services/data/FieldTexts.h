/*
 * Reads a record through its own VisitFields with a walker that works in one of two modes: without
 * a wanted name it gathers field names, with one it captures that field's text. Each visit method
 * passes its name and a text maker to Take, which decides between the two.
 */
#pragma once
// The names of a record's top-level fields and one field's value as text,
// through the record's field list (for database column views).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldVisitor.h"

namespace Tolvane {

class FieldTexts {
public:
    // Names come back in the order VisitFields reports them. The record is a non-const reference
    // because the visitor interface takes fields that way; the walker only reads them.
    template <engine::HasVisitFields T> static std::vector<std::string> Names(T& record) {
        Walker w(std::nullopt);
        record.VisitFields(w);
        return w.names;
    }
    // No value means that no field has this name; a field whose text is empty still returns an
    // empty string.
    template <engine::HasVisitFields T> static std::optional<std::string> Text(T& record, std::string_view name) {
        Walker w{std::optional<std::string>(std::string(name))};
        record.VisitFields(w);
        return w.text;
    }

private:
    // Collects names, or the text of the wanted field.
    class Walker final : public engine::FieldVisitor {
    public:
        // Passing nullopt selects name gathering. An empty string is still a wanted name, so the
        // two must not be swapped.
        explicit Walker(std::optional<std::string> wanted) : wanted_(std::move(wanted)) {}
        std::vector<std::string> names;
        std::optional<std::string> text;

        void Visit(std::string_view n, bool& v) override {
            Take(n, [&] { return std::string(v ? "True" : "False"); });
        }
        void Visit(std::string_view n, int& v) override {
            Take(n, [&] { return std::to_string(v); });
        }
        void Visit(std::string_view n, std::int64_t& v) override {
            Take(n, [&] { return std::to_string(v); });
        }
        void Visit(std::string_view n, float& v) override;
        void Visit(std::string_view n, double& v) override;
        void Visit(std::string_view n, std::string& v) override {
            Take(n, [&] { return v; });
        }
        void Visit(std::string_view n, engine::Vector2& v) override;
        void Visit(std::string_view n, engine::Vector3& v) override;
        void Visit(std::string_view n, engine::Vector4& v) override;
        void Visit(std::string_view n, engine::Quaternion& v) override;
        void Visit(std::string_view n, engine::Color& v) override;
        void VisitEnum(std::string_view n, std::int64_t& raw, const engine::EnumInfo* info) override;
        void VisitRef(std::string_view n, engine::RefField& ref) override;
        // Call lists and nested records have no text form here; they give an empty string, so the
        // field still counts as found.
        void VisitCallList(std::string_view n, engine::CallList&) override {
            Take(n, [] { return std::string(); });
        }
        void VisitList(std::string_view n, engine::ListField& list) override;
        void VisitRecord(std::string_view n, engine::RecordField&) override {
            Take(n, [] { return std::string(); });
        }

    private:
        // The text maker is a template argument called at most once per walk: after the first
        // match text is set, and a later field of the same name is passed over.
        template <class F> void Take(std::string_view n, F makeText) {
            if (depth_ > 0) return;
            if (!wanted_) {
                names.emplace_back(n);
            } else if (n == *wanted_ && !text) {
                text = makeText();
            }
        }
        std::optional<std::string> wanted_;
        int depth_ = 0;
    };
};

} // namespace Tolvane
