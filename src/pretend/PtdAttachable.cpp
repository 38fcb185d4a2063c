/*
 * Moves the owner under another object when an event matches, and finds that place again from
 * saved data. OnReceiveEvent writes the matched record's event id into the owner's data;
 * ProvideData later maps that id back to the record's area. The two agree only while the ids in
 * m_attachEvs stay the same between saving and loading.
 */
#include "pretend/PtdAttachable.h"

#include "core/StringExt.h"
#include "platform/scene/FieldTable.h"
#include "platform/scene/SceneObject.h"
#include "pretend/PtdObject.h"
#include "pretend/SaveKeys.h"

namespace Tamsel::Pretend {

void PtdAttachable::Describe(Platform::TypeBuilder<PtdAttachable>& t) {
    t.Base<PtdComponentActive>();
    t.Field("m_attachEvs", &PtdAttachable::m_attachEvs);
}

bool PtdAttachable::OnReceiveEvent(const BaseSenderEv& ev, EventScope scope) {
    PtdComponentActive::OnReceiveEvent(ev, scope);
    if (!IsActive() || !Owner()) return false;
    const AttachEv* record = FirstMatch(m_attachEvs, ev, scope);
    if (!record) return false;
    Owner()->SetParent(record->m_parent);
    if (record->m_parentArea) Owner()->GetSceneObject().SetParent(record->m_parentArea, true);
    // PtdCollider::ProvideData looks for this key, so it goes when the stick key takes over as the
    // saved place.
    Owner()->ObjectData().RemovePair(SaveKeys::ColliderArea);
    Owner()->ObjectData().InsertPair(KVData(SaveKeys::StickToOther, record->m_eventId));
    BroadcastEvent(record->m_onAttachedEv);
    return true;
}

std::optional<ParentAreaData> PtdAttachable::ProvideData(const SaveObjectData& data) {
    std::string eventId;
    if (!Owner() || !StringExt::IsEqual(data.id, Owner()->ObjectId()) || !data.TryGetString(SaveKeys::StickToOther, eventId))
        return std::nullopt;
    // Records without an area are passed over, so the first record with the saved id and an area
    // wins.
    for (const AttachEv& r : m_attachEvs)
        if (StringExt::IsEqual(r.m_eventId, eventId) && r.m_parentArea) return ParentAreaData{r.m_parentArea};
    return std::nullopt;
}

}  // namespace Tamsel::Pretend
