/*
 * Keeps the location, errors and postponed references of one load. Readers set the public location
 * fields, and Where builds the prefix of each message from them. Defer stores a fix-up with the
 * location of that moment, and RunDeferred puts it back before running the fix-up. The scope roots
 * must be added before RunDeferred, since ResolvePath searches only those.
 */
#include "platform/scene/LoadContext.h"

#include "platform/os/Log.h"
#include "platform/scene/SceneObject.h"

namespace Platform {

std::string LoadContext::Where() const {
    std::string where = m_file;
    if (!objectPath.empty()) where += ": " + objectPath;
    if (!componentType.empty() || !field.empty()) {
        where += ": " + componentType;
        // The dot appears only after a type: "Type.field", or just "field" without one.
        if (!field.empty()) where += (componentType.empty() ? "" : ".") + field;
    }
    return where;
}

void LoadContext::Error(const std::string& message) { m_errors.push_back(Where() + ": " + message); }

void LoadContext::Warning(const std::string& message) const { Log::Warning(Where() + ": " + message); }

std::string LoadContext::ErrorText() const {
    std::string text;
    for (const auto& e : m_errors) {
        if (!text.empty()) text += '\n';
        text += e;
    }
    return text;
}

SceneObject* LoadContext::ResolvePath(const std::string& path) const {
    if (path.empty()) return nullptr;
    if (path == "." || path.rfind("./", 0) == 0) {
        // The "." forms use the first root added.
        if (m_scopeRoots.empty()) return nullptr;
        if (path == ".") return m_scopeRoots.front();
        return m_scopeRoots.front()->FindByPath(std::string_view(path).substr(2));
    }
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (SceneObject* root : m_scopeRoots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string::npos) return root;
        // Roots may share a name, so a failed search goes on to the next one.
        if (SceneObject* found = root->FindByPath(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

void LoadContext::Defer(std::function<void(LoadContext&)> fixup) {
    m_deferred.push_back(Pending{objectPath, componentType, field, std::move(fixup)});
}

void LoadContext::RunDeferred() {
    const std::string savedObject = objectPath, savedType = componentType, savedField = field;
    // Fix-ups may defer more (a reference inside a resolved record); run until none are left.
    for (std::size_t i = 0; i < m_deferred.size(); ++i) {
        // Moved out first: a fix-up that calls Defer may reallocate the vector, which would leave
        // a reference into it dangling.
        Pending p = std::move(m_deferred[i]);
        objectPath = p.objectPath;
        componentType = p.componentType;
        field = p.field;
        p.fixup(*this);
    }
    m_deferred.clear();
    objectPath = savedObject;
    componentType = savedType;
    field = savedField;
}

}  // namespace Platform
