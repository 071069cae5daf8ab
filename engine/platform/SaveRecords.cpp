/*
 * Turns a record object into the JSON fields stored under a key and back, with the registered type
 * name kept in the entry's tag rather than in the value. Loading builds a fresh object, which
 * LoadInto then copies over the caller's.
 */
#include <memory>
#include <string>

#include "engine/data/AssetLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/SaveFile.h"

// Records in the save file go through the type registry's field lists; kept
// apart so that the plain serializer needs nothing of the object model.
namespace engine {

namespace {
std::string Dump(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
} // namespace

namespace detail {

std::string RecordTag(const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::Of(type);
    // An unregistered type still gets a tag, but LoadRecord returns null for it.
    return "record:" + (info ? info->fullName() : std::string(type.name()));
}

nlohmann::json SaveRecord(Object& record) {
    // The trip through text turns ordered_json into plain json; bytes that are not UTF-8 become
    // U+FFFD instead of throwing.
    return nlohmann::json::parse(
        AssetLoader::DumpFields(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

std::unique_ptr<Object> LoadRecord(const nlohmann::json& j, const std::type_info& type) {
    const TypeInfo* info = TypeRegistry::Of(type);
    if (!info || !j.is_object()) return nullptr;
    const nlohmann::json doc = {{"type", info->fullName()}, {"fields", j}};
    return AssetLoader::ParseRecord(Dump(doc), "save record " + info->fullName(), info);
}

} // namespace detail

bool SaveFile::LoadInto(std::string_view key, Object& target, const std::filesystem::path& file) {
    // typeid gives the target's dynamic type, matching the tag WriteRecord stores.
    const std::optional<std::string> text = LoadValueText(key, detail::RecordTag(typeid(target)), file);
    if (!text) return false;
    const std::optional<nlohmann::json> j = JsonText::Parse(*text);
    // A stored null record is not an object, so it ends in the warning and false, with target
    // untouched.
    std::unique_ptr<Object> made = j ? detail::LoadRecord(*j, typeid(target)) : nullptr;
    if (!made) {
        WarnUnreadable(key, file);
        return false;
    }
    AssetLoader::CopyFields(*made, target);
    return true;
}

} // namespace engine
