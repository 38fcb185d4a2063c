#pragma once
// One persister: a scene component under the GamePersisters system object that owns one settings
// record and its file in the data folder.
//
// IPersister<> is the interface GamePersisters drives, in this order of use:
//   Init(serializer)          load the record at start (or make a fresh one); self-contained
//   StartPersister(persisters) after every persister's Init; may look up other persisters
//   Save(serializer)          write the record now, or nothing for a persister that writes its
//                             file itself whenever its data changes. False when a write failed.
//   Reset(serializer)         replace the record by a fresh one (or nothing)
//
// IPersister<T> is IPersister<> plus the name of the persister's record type:
//
//   class RatePersister : public Platform::Component, public IPersister<RatePersisterData> { ... };
//
// A class that implements several IPersister<T> still counts as one persister: every
// IPersister<T> derives virtually from the one IPersister<>.
namespace Tamsel::Serialization {

class IDataSerializer;
class GamePersisters;

template <class T = void>
class IPersister;

template <>
class IPersister<void> {
public:
    virtual ~IPersister() = default;
    virtual bool Save(IDataSerializer& serializer) = 0;
    virtual void Reset(IDataSerializer& serializer) = 0;
    virtual void Init(IDataSerializer& serializer) = 0;
    virtual void StartPersister(GamePersisters& persisters) = 0;
};

template <class T>
class IPersister : public virtual IPersister<void> {
public:
    using DataType = T;
};

}  // namespace Tamsel::Serialization
