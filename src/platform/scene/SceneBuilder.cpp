/*
 * Turns parsed JSON objects into detached trees of scene objects, noting problems in a LoadContext
 * and carrying on where it can. Build makes a plain object and recurses through AddChildren; an
 * object with a "template" key goes to BuildInstance, which gets the template's tree from
 * BuildTemplate and lays the instance's own keys, overrides and additions over it. The context's
 * objectPath, componentType and field say where a message belongs, so they are set again as
 * reading moves on. Whoever calls BuildRoot then registers the scope root and runs the deferred
 * work while the builder still lives.
 */
#include "platform/scene/SceneBuilder.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/TemplateCache.h"
#include "platform/scene/TypeInfo.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string_view>

namespace Platform {
namespace {

// Templates being built right now (innermost last), to refuse a template that contains itself.
std::vector<std::string>& TemplateStack() {
    // Shared by the process rather than held by a builder, because BuildTemplate gives each nested
    // template a builder and context of its own that know nothing of the outer ones.
    static std::vector<std::string> stack;
    return stack;
}

}  // namespace

void SceneBuilder::SetPath(const std::string& parentPath, const std::string& name) {
    m_ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    m_ctx.componentType.clear();
    m_ctx.field.clear();
}

std::unique_ptr<SceneObject> SceneBuilder::BuildRoot(const Json& object) { return Build(object, {}); }

std::unique_ptr<SceneObject> SceneBuilder::Build(const Json& object, const std::string& parentPath) {
    SetPath(parentPath, "?");
    if (!object.is_object()) {
        // A bad entry in a child list is reported against its parent; a bad root keeps "?" as its
        // path.
        if (!parentPath.empty()) m_ctx.objectPath = parentPath;
        m_ctx.Error("expected an object");
        return nullptr;
    }
    if (object.contains("template")) return BuildInstance(object, parentPath);

    std::string name;
    auto nameIt = object.find("name");
    if (nameIt == object.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
        m_ctx.Error("object without a \"name\"");
        // The error already fails the load, but building goes on under "?" so that problems
        // further down are reported too.
        name = "?";
    } else {
        name = nameIt->get<std::string>();
    }
    SetPath(parentPath, name);
    const std::string path = m_ctx.objectPath;
    auto built = SceneObject::CreateDetached(name);

    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        const Json& value = it.value();
        // A "children" key read earlier leaves the context on a descendant, so each key starts
        // from this object again.
        SetPath(parentPath, name);
        if (key == "name") continue;
        if (key == "active") {
            if (!value.is_boolean())
                m_ctx.Error("\"active\" must be true or false");
            else
                built->m_activeSelf = value.get<bool>();
        } else if (key == "rect") {
            ReadRect(value, built->Rect());
        } else if (key == "components") {
            if (!value.is_array()) {
                m_ctx.Error("\"components\" must be a list");
                continue;
            }
            for (const Json& c : value) {
                SetPath(parentPath, name);
                ReadComponent(c, *built);
            }
        } else if (key == "children") {
            if (!value.is_array()) {
                m_ctx.Error("\"children\" must be a list");
                continue;
            }
            AddChildren(value, *built, path);
        } else {
            m_ctx.Error("unknown key \"" + key + "\"");
        }
    }
    SetPath(parentPath, name);
    return built;
}

// Links each built entry by hand, setting both the child's back pointer and the parent's owning
// list. Entries that build to nothing are dropped, their error being recorded already. New
// children go after those present, so in a template instance the duplicate check covers the
// template's own children together with the added ones.
void SceneBuilder::AddChildren(const Json& list, SceneObject& parent, const std::string& parentPath) {
    for (const Json& c : list) {
        auto child = Build(c, parentPath);
        if (!child) continue;
        child->m_parent = &parent;
        parent.m_children.push_back(std::move(child));
    }
    WarnDuplicateNames(parent, parentPath);
}

void SceneBuilder::WarnDuplicateNames(const SceneObject& parent, const std::string& parentPath) {
    std::vector<const SceneObject*> children;
    for (const auto& c : parent.m_children) children.push_back(c.get());
    WarnDuplicateNames(children, parentPath, m_ctx);
}

void SceneBuilder::WarnDuplicateNames(const std::vector<const SceneObject*>& siblings, const std::string& parentPath,
                                      LoadContext& ctx) {
    // Said once per file and place: a template is built again for each of its instances.
    static std::set<std::string> reported;
    const std::string savedPath = ctx.objectPath, savedType = ctx.componentType, savedField = ctx.field;
    std::set<std::string_view> seen;
    std::set<std::string_view> warned;
    for (const SceneObject* s : siblings) {
        // A name enters `warned` at its second appearance, so it is reported once however often it
        // recurs: in A, B, A, A the second A warns and the third is skipped.
        if (seen.insert(s->Name()).second || !warned.insert(s->Name()).second) continue;
        ctx.objectPath = parentPath.empty() ? s->Name() : parentPath + "/" + s->Name();
        ctx.componentType.clear();
        ctx.field.clear();
        if (reported.insert(ctx.File() + "\n" + ctx.objectPath).second)
            ctx.Warning("more than one object of this name under one parent; a path reaches only the first");
    }
    ctx.objectPath = savedPath;
    ctx.componentType = savedType;
    ctx.field = savedField;
}

// Builds the template, then changes the copy: first name, activation and rect, then overrides,
// then added components and children. Returns nullptr when the template name is unusable or the
// template has an error of its own, whereas a bad key or override is recorded and the rest still
// applied.
std::unique_ptr<SceneObject> SceneBuilder::BuildInstance(const Json& object, const std::string& parentPath) {
    const Json& t = object["template"];
    if (!t.is_string() || t.get<std::string>().empty()) {
        m_ctx.Error("\"template\" must be a template name");
        return nullptr;
    }
    const std::string templateName = t.get<std::string>();
    std::string name = templateName;
    if (auto it = object.find("name"); it != object.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            name = it->get<std::string>();
        else
            m_ctx.Error("\"name\" must be a text");
    }
    SetPath(parentPath, name);
    std::vector<std::string> errors;
    auto built = BuildTemplate(templateName, errors);
    for (const auto& e : errors) m_ctx.Error("template \"" + templateName + "\": " + e);
    if (!built) return nullptr;
    built->m_name = name;
    const std::string path = m_ctx.objectPath;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        SetPath(parentPath, name);
        // Overrides, components and children wait until after the loop, so their order does not
        // depend on the order of the keys.
        if (key == "template" || key == "name" || key == "overrides" || key == "components" || key == "children")
            continue;
        if (key == "active") {
            if (it->is_boolean())
                built->m_activeSelf = it->get<bool>();
            else
                m_ctx.Error("\"active\" must be true or false");
        } else if (key == "rect") {
            ReadRect(*it, built->Rect());
        } else {
            m_ctx.Error("unknown key \"" + key + "\" in a template instance");
        }
    }
    // Overrides address the template's own objects, so they go before anything is added.
    if (auto it = object.find("overrides"); it != object.end()) {
        if (!it->is_array()) {
            SetPath(parentPath, name);
            m_ctx.Error("\"overrides\" must be a list");
        } else {
            for (const Json& entry : *it) ApplyOverride(entry, *built, path, templateName);
        }
    }
    AddParts(object, *built, path);
    SetPath(parentPath, name);
    return built;
}

void SceneBuilder::AddParts(const Json& object, SceneObject& target, const std::string& path) {
    if (auto it = object.find("components"); it != object.end()) {
        m_ctx.objectPath = path;
        if (!it->is_array()) {
            m_ctx.Error("\"components\" must be a list");
        } else {
            for (const Json& c : *it) {
                m_ctx.objectPath = path;
                ReadComponent(c, target);
            }
        }
    }
    if (auto it = object.find("children"); it != object.end()) {
        m_ctx.objectPath = path;
        if (!it->is_array())
            m_ctx.Error("\"children\" must be a list");
        else
            AddChildren(*it, target, path);
    }
    m_ctx.objectPath = path;
}

// Finds the target object by path, then works in one of two ways: without a "type" it changes the
// object itself and adds parts, with one it sets fields on a component already there. An entry
// whose target cannot be found is dropped, and BuildInstance goes on to the next.
void SceneBuilder::ApplyOverride(const Json& entry, SceneObject& root, const std::string& rootPath,
                                 const std::string& templateName) {
    m_ctx.objectPath = rootPath;
    m_ctx.componentType.clear();
    m_ctx.field.clear();
    if (!entry.is_object()) {
        m_ctx.Error("an override must be an object");
        return;
    }
    std::string target = ".";
    if (auto it = entry.find("path"); it != entry.end()) {
        if (!it->is_string()) {
            m_ctx.Error("an override's \"path\" must be a text");
            return;
        }
        target = it->get<std::string>();
    }
    std::string_view below = target;
    // Both "." and an empty path mean the instance root, and a leading "./" is cut off: with the
    // root at "Canvas/Play", "./Frame/Badge" is looked up as "Frame/Badge" and reported as
    // "Canvas/Play/Frame/Badge". The view points into `target`, which has to outlive it.
    if (below == "." || below.empty()) below = {};
    else if (below.rfind("./", 0) == 0) below.remove_prefix(2);
    SceneObject* object = below.empty() ? &root : root.FindByPath(below);
    const std::string objectPath = below.empty() ? rootPath : rootPath + "/" + std::string(below);
    m_ctx.objectPath = objectPath;
    if (!object) {
        m_ctx.Error("override: template \"" + templateName + "\" has no object \"" + std::string(below) + "\"");
        return;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end()) {
        // The object itself: activation, placement, and components or children to add.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            m_ctx.objectPath = objectPath;
            if (key == "path" || key == "components" || key == "children") continue;
            if (key == "active") {
                if (it->is_boolean())
                    object->m_activeSelf = it->get<bool>();
                else
                    m_ctx.Error("\"active\" must be true or false");
            } else if (key == "rect") {
                ReadRect(*it, object->Rect());
            } else {
                m_ctx.Error("unknown key \"" + key + "\" in an override (a component's fields need its \"type\")");
            }
        }
        AddParts(entry, *object, objectPath);
        return;
    }
    if (!typeIt->is_string() || typeIt->get<std::string>().empty()) {
        m_ctx.Error("an override's \"type\" must be a component type");
        return;
    }
    const std::string type = typeIt->get<std::string>();
    long double index = 0;
    if (auto it = entry.find("index"); it != entry.end()) {
        m_ctx.field = "index";
        // The upper bound keeps the number well inside the range of int for the casts below.
        if (!detail::ReadWholeNumber(*it, index, 0, 1000000, m_ctx)) return;
        m_ctx.field.clear();
    }
    Component* component = object->ComponentOfType(type, static_cast<int>(index));
    if (!component) {
        // The count tells a missing type from an index past the end: asking for index 2 where
        // there are two Images gives "no Image number 2 (it has 2, counted from 0)".
        const int count = object->CountComponentsOfType(type);
        m_ctx.Error("override: no " + type + (count == 0 ? "" : " number " + std::to_string(static_cast<int>(index)) +
                                                                     " (it has " + std::to_string(count) + ", counted from 0)")
                    + " on this object of template \"" + templateName + "\"");
        return;
    }
    m_ctx.componentType = type;
    // The fields are those of the component that was found, not of the name in the entry, which
    // may be only a base type.
    ReadFields(entry, *component, component->GetTypeInfo(), {"path", "type", "index"});
    m_ctx.componentType.clear();
}

// Builds a fresh tree on each call, with a context for the template's own file. An error recorded
// there, even one from a nested template, throws the whole tree away and passes the messages up;
// each BuildInstance on the way puts the template's name in front.
std::unique_ptr<SceneObject> SceneBuilder::BuildTemplate(const std::string& name, std::vector<std::string>& errors) {
    auto& stack = TemplateStack();
    // If A holds an instance of B and B one of A, the stack is A, B when A is asked for again;
    // finding it there stops what would otherwise recurse without end.
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
        errors.push_back("contains itself");
        return nullptr;
    }
    const TemplateCache::Entry& entry = TemplateCache::Get(name);
    if (!entry.error.empty()) {
        errors.push_back(entry.error);
        return nullptr;
    }
    stack.push_back(name);
    LoadContext ctx(entry.file);
    std::unique_ptr<SceneObject> root;
    {
        SceneBuilder builder(ctx);
        root = builder.BuildRoot(entry.object);
        if (root) ctx.AddScopeRoot(root.get());
        // Deferred work runs once the whole tree exists and its root is registered, and inside
        // this block so that the builder still holds off hooks.
        ctx.RunDeferred();
    }
    stack.pop_back();
    if (ctx.HasErrors()) {
        errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
        return nullptr;
    }
    return root;
}

// Takes over the tree, which must not be null, and returns a plain pointer that does not own the
// object. The name is set before attaching, so hooks that run on waking see the final one.
SceneObject* SceneBuilder::PlaceCopy(std::unique_ptr<SceneObject> root, std::string name, SceneObject* parent) {
    root->m_name = std::move(name);
    SceneObject* placed = SceneObject::Attach(std::move(root), parent);
    placed->SyncSubtree();
    return placed;
}

// Changes only the parts of the rectangle that are named. Each value is stored only when its read
// succeeds, so a bad one leaves that part as it was, and an instance or override keeps the
// template's value for whatever it leaves out.
void SceneBuilder::ReadRect(const Json& rect, ElementRect& r) {
    const std::string outer = m_ctx.field;
    if (!rect.is_object()) {
        m_ctx.Error("\"rect\" must be an object");
        return;
    }
    for (auto it = rect.begin(); it != rect.end(); ++it) {
        const std::string& key = it.key();
        m_ctx.field = "rect." + key;
        Vec2 v2;
        if (key == "anchorMin" || key == "anchorMax" || key == "pivot" || key == "pos" || key == "size") {
            v2 = key == "anchorMin" ? r.AnchorMin() : key == "anchorMax" ? r.AnchorMax() : key == "pivot" ? r.Pivot()
                 : key == "pos" ? r.AnchoredPosition() : r.SizeDelta();
            if (!FieldCodec<Vec2>::Read(*it, v2, m_ctx)) continue;
            if (key == "anchorMin") r.SetAnchorMin(v2);
            else if (key == "anchorMax") r.SetAnchorMax(v2);
            else if (key == "pivot") r.SetPivot(v2);
            else if (key == "pos") r.SetAnchoredPosition(v2);
            else r.SetSizeDelta(v2);
        } else if (key == "scale") {
            Vec3 s = r.LocalScale();
            // Two numbers set x and y and keep the current z: [2, 3] over a scale of (1, 1, 1)
            // gives (2, 3, 1).
            if (it->is_array() && it->size() == 2) {
                if (FieldCodec<Vec2>::Read(*it, v2, m_ctx)) r.SetLocalScale(Vec3{v2.x, v2.y, s.z});
            } else if (FieldCodec<Vec3>::Read(*it, s, m_ctx)) {
                r.SetLocalScale(s);
            }
        } else if (key == "rotation") {
            Vec3 e = r.LocalEulerAngles();
            if (it->is_number()) {
                float z = 0;
                if (detail::ReadFloat(*it, z, m_ctx)) r.SetRotation(z);
            } else if (FieldCodec<Vec3>::Read(*it, e, m_ctx)) {
                r.SetLocalEulerAngles(e);
            }
        } else {
            m_ctx.Error("unknown rectangle key");
        }
    }
    m_ctx.field = outer;
}

// Creates the component through the registry, gives it to the owner and only then reads its
// fields, so field readers work on a component that already belongs to an object. One that cannot
// be made is skipped and the rest of the object is still built.
void SceneBuilder::ReadComponent(const Json& component, SceneObject& owner) {
    if (!component.is_object()) {
        m_ctx.Error("expected a component object");
        return;
    }
    auto typeIt = component.find("type");
    if (typeIt == component.end() || !typeIt->is_string()) {
        m_ctx.Error("component without a \"type\"");
        return;
    }
    const std::string type = typeIt->get<std::string>();
    const TypeInfo* info = ComponentRegistry::Instance().Find(type);
    if (!info) {
        m_ctx.Error("unknown component type \"" + type + "\"");
        return;
    }
    m_ctx.componentType = type;
    if (!info->create) {
        m_ctx.Error("component type cannot be created on its own");
        m_ctx.componentType.clear();
        return;
    }
    std::unique_ptr<Component> made;
    try {
        made = info->create();
    } catch (const std::exception& e) {
        m_ctx.Error(std::string("could not be created: ") + e.what());
    } catch (...) {
        m_ctx.Error("could not be created");
    }
    if (!made) {
        m_ctx.componentType.clear();
        return;
    }
    Component* c = owner.AddComponent(std::move(made));
    ReadFields(component, *c, *info, {"type"});
    m_ctx.componentType.clear();
}

// Walks the keys of the JSON rather than the fields of the type, so a misspelt key is an error,
// while a field that is not given keeps the value it had: the default for a new component, the
// template's for an override.
void SceneBuilder::ReadFields(const Json& component, Component& c, const TypeInfo& info,
                              std::initializer_list<std::string_view> skip) {
    for (auto it = component.begin(); it != component.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        m_ctx.field = key;
        const FieldInfo* field = info.FindField(key);
        if (!field && key == "enabled") {
            if (it->is_boolean())
                c.m_enabled = it->get<bool>();
            else
                m_ctx.Error("expected true or false");
            continue;
        }
        if (!field) {
            m_ctx.Error("unknown field");
            continue;
        }
        try {
            // Exceptions are caught for each field, so one unreadable value does not keep the
            // later ones from being read and checked.
            field->read(c, it.value(), m_ctx);
        } catch (const std::exception& e) {
            m_ctx.Error(std::string("unreadable value: ") + e.what());
        } catch (...) {
            m_ctx.Error("unreadable value");
        }
    }
    m_ctx.field.clear();
}

bool SceneBuilder::CheckFormat(const Json& document, LoadContext& ctx) {
    if (!document.is_object()) {
        ctx.Error("expected a JSON object at the top");
        return false;
    }
    auto it = document.find("format");
    if (it == document.end()) {
        ctx.Error("missing \"format\" (this build reads format " + std::to_string(kFormatVersion) + ")");
        return false;
    }
    // The kind is tested before the value is taken, since converting a text would throw. Only the
    // integer 1 passes; 1.0 and "1" are refused.
    if (!it->is_number_integer() || it->get<long long>() != kFormatVersion) {
        ctx.Error("unsupported format " + it->dump() + " (this build reads format " + std::to_string(kFormatVersion) +
                  ")");
        return false;
    }
    return true;
}

}  // namespace Platform
