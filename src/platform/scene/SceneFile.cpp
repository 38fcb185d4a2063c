/*
 * Finds, reads and builds scene files, all or nothing. LoadFromFile parses the file with
 * ReadDocument and passes the document to LoadFromJson, which builds the entries of "objects"
 * through one SceneBuilder into a list of its own and hands the roots over only when the context
 * holds no errors. Locate goes through a replaceable locator shared by the whole process.
 */
#include "platform/scene/SceneFile.h"

#include "platform/media/Resources.h"
#include "platform/os/JsonText.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/TemplateCache.h"

#include <fstream>
#include <sstream>

namespace Platform {
namespace {

SceneFile::Locator& CurrentLocator() {
    // Held by pointer and never deleted, so it stays usable during static destruction.
    static auto* locator = new SceneFile::Locator;
    return *locator;
}

}  // namespace

void SceneFile::SetLocator(Locator locator) {
    CurrentLocator() = std::move(locator);
    TemplateCache::Clear();
}

std::string SceneFile::Locate(std::string_view resourcePath) {
    // An empty std::function tests false, which is how a nullptr locator falls through to
    // Resources.
    if (const Locator& locator = CurrentLocator()) return locator(resourcePath);
    if (!Resources::IsInitialised()) return {};
    return Resources::FilePath(resourcePath);
}

std::optional<Json> SceneFile::ReadDocument(const std::string& path, LoadContext& ctx) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ctx.Error("cannot read the file");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    JsonParseResult parsed = ParseJsonText(text.str(), JsonLimits::Scene());
    if (!parsed) ctx.Error(parsed.error);
    return std::move(parsed.value);
}

bool SceneFile::LoadFromFile(const std::string& path, std::vector<std::unique_ptr<SceneObject>>& roots,
                             std::string* error) {
    LoadContext ctx(path);
    std::optional<Json> doc = ReadDocument(path, ctx);
    bool ok = doc && LoadFromJson(*doc, ctx, roots);
    if (!ok && error) *error = ctx.ErrorText();
    return ok;
}

bool SceneFile::LoadFromJson(const Json& document, LoadContext& ctx, std::vector<std::unique_ptr<SceneObject>>& roots) {
    if (!SceneBuilder::CheckFormat(document, ctx)) return false;
    // An unknown key fails the load only at the end, so problems inside the objects are reported
    // along with it.
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "format" && it.key() != "objects") ctx.Error("unknown key \"" + it.key() + "\"");
    auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array()) {
        ctx.Error("missing \"objects\" list");
        return false;
    }
    std::vector<std::unique_ptr<SceneObject>> built;
    {
        SceneBuilder builder(ctx);
        for (const Json& object : *objects)
            if (auto root = builder.BuildRoot(object)) {
                ctx.AddScopeRoot(root.get());
                built.push_back(std::move(root));
            }
        ctx.objectPath.clear();
        std::vector<const SceneObject*> rootObjects;
        for (const auto& root : built) rootObjects.push_back(root.get());
        SceneBuilder::WarnDuplicateNames(rootObjects, {}, ctx);
        // Runs after the last root is built, so deferred work in the first object can reach the
        // last, and before the builder goes, so no hook runs yet.
        ctx.RunDeferred();
    }
    if (ctx.HasErrors()) return false;   // `built` is freed; none of it ever woke
    // Appends to what the caller's list already holds; on failure that list is left untouched.
    for (auto& root : built) roots.push_back(std::move(root));
    return true;
}

}  // namespace Platform
