#pragma once
// The database classes by class name, for the registries that create the
// databases named in their settings. A class registers once:
//     QUILLRUN_DATABASE(ShopDatabase, "ShopDatabase")
// and is found by that name, or by the name given without its "Tolvane." prefix.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Tolvane {

// What every database is to the registries.
class IDatabase {
public:
    virtual ~IDatabase() = default;
    // The class's own name ("ShopDatabase", also for "Tolvane.ShopDatabase").
    const std::string& className() const { return className_; }
    // The record type it is registered under, and that type's name for logs.
    virtual std::type_index recordType() const = 0;
    virtual std::string recordTypeName() const = 0;
    // Reads the database's data; run once by the registry after creation.
    virtual void Load() = 0;
    // Run after Load when the registry has kept the database.
    virtual void PostDatabaseCreated() {}
    virtual std::string ToString() const = 0;
    virtual void PrintDatabase() const = 0;

private:
    friend class DatabaseClasses;
    std::string className_;
};

class DatabaseClasses {
public:
    using Factory = std::function<std::unique_ptr<IDatabase>()>;
    static bool Register(std::string className, Factory factory);
    // A new database of the class called name (or "Tolvane." + name); null when none.
    static std::unique_ptr<IDatabase> Create(std::string_view name);
};

} // namespace Tolvane

#define QUILLRUN_DATABASE(Class, Name)                                                                                 \
    static const bool quillrunDatabase_##Class = ::Tolvane::DatabaseClasses::Register(                                 \
        Name, [] { return std::unique_ptr<::Tolvane::IDatabase>(std::make_unique<Class>()); })
