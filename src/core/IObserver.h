#pragma once
// Observers of CMessenger broadcasts.
//
// IObserver<> is the empty marker the messenger stores. IObserver<T> receives messages of type T;
// a class that wants several message types derives from IObserver<T> once per type, and because
// every IObserver<T> derives virtually from the one marker, a single AddObserver covers them all:
//
//   class Hud : public IObserver<ScoreChanged>, public IObserver<LevelDone> { ... };
//   messenger.AddObserver(&hud);
namespace Tamsel::Generic {

template <class T = void>
class IObserver;

template <>
class IObserver<void> {
public:
    virtual ~IObserver() = default;
};

template <class T>
class IObserver : public virtual IObserver<void> {
public:
    virtual void ReceiveMessage(T message) = 0;
};

}  // namespace Tamsel::Generic
