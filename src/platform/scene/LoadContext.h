#pragma once
// State of one scene or template load: where we are (for messages), the errors so far, and the
// reference fix-ups that run once every object of the file exists.
#include "platform/scene/TypeInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

class LoadContext {
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    const std::string& File() const { return m_file; }
    std::string objectPath;     // path of the object being read
    std::string componentType;  // type being read, or empty
    std::string field;          // field being read, or empty

    // "<file>: <object path>: <Type>.<field>: <message>" (empty parts left out)
    void Error(const std::string& message);
    // Same form, logged as a warning; does not fail the load.
    void Warning(const std::string& message) const;
    std::string Where() const;
    bool HasErrors() const { return !m_errors.empty(); }
    const std::vector<std::string>& Errors() const { return m_errors; }
    std::string ErrorText() const;   // all errors, one a line

    // Where paths are resolved: the file's roots (a scene's root objects, a template's root).
    void AddScopeRoot(SceneObject* root) { m_scopeRoots.push_back(root); }
    // Path syntax: "A/B/C" from a root of the scope ("A" is a root's name); in a template "." is
    // the template's own root and "./B/C" a path below it.
    SceneObject* ResolvePath(const std::string& path) const;

    // Runs after every object of the file has been created (references) — with the same
    // location data restored, so errors still name the field.
    void Defer(std::function<void(LoadContext&)> fixup);
    void RunDeferred();

private:
    std::string m_file;
    std::vector<std::string> m_errors;
    std::vector<SceneObject*> m_scopeRoots;
    struct Pending {
        std::string objectPath, componentType, field;
        std::function<void(LoadContext&)> fixup;
    };
    std::vector<Pending> m_deferred;
};

}  // namespace Platform
