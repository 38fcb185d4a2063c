/*
 * Loads template files on first request and keeps the outcome, good or bad, in one process-wide
 * map keyed by template name. Get calls Read only on a miss; Read collects format and key errors
 * in a LoadContext and stores their text in the entry.
 */
#include "platform/scene/TemplateCache.h"

#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/scene/SceneFile.h"

#include <unordered_map>

namespace Platform {
namespace {

std::unordered_map<std::string, TemplateCache::Entry>& Entries() {
    // Deliberately not deleted, so entries remain usable while other static objects are being
    // destroyed at exit.
    static auto* entries = new std::unordered_map<std::string, TemplateCache::Entry>;
    return *entries;
}

TemplateCache::Entry Read(const std::string& name) {
    TemplateCache::Entry entry;
    const std::string resource = "templates/" + name;
    entry.file = SceneFile::Locate(resource);
    if (entry.file.empty()) {
        entry.error = "template \"" + name + "\" not found (" + resource + ")";
        return entry;
    }
    LoadContext ctx(entry.file);
    std::optional<Json> doc = SceneFile::ReadDocument(entry.file, ctx);
    if (doc && SceneBuilder::CheckFormat(*doc, ctx)) {
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "format" && it.key() != "object") ctx.Error("unknown key \"" + it.key() + "\"");
        auto object = doc->find("object");
        if (object == doc->end() || !object->is_object())
            ctx.Error("missing \"object\"");
        else
            entry.object = *object;
    }
    entry.error = ctx.ErrorText();
    return entry;
}

}  // namespace

const TemplateCache::Entry& TemplateCache::Get(const std::string& name) {
    auto& entries = Entries();
    auto it = entries.find(name);
    // Failures are stored too, so a repaired file is noticed only after Clear. Later insertions do
    // not move existing entries.
    if (it == entries.end()) it = entries.emplace(name, Read(name)).first;
    return it->second;
}

void TemplateCache::Clear() { Entries().clear(); }

}  // namespace Platform
