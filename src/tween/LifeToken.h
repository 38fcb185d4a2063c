#pragma once
// Lets a member function that calls out into callbacks learn whether its own object was
// destroyed meanwhile (an owner may drop its tween chainer from a completion callback):
//
//   LifeToken::Watch watch(m_life);
//   callback();
//   if (!watch.Alive()) return;   // `this` is gone: touch nothing
//
// The token is a platform object with a never-reused id, and a watch is a handle to it.
#include "platform/scene/Object.h"

namespace Tamsel::Tween {

class LifeToken {
public:
    class Watch {
    public:
        explicit Watch(LifeToken& token) : m_handle(&token.m_object) {}
        bool Alive() const { return static_cast<bool>(m_handle); }

    private:
        Platform::Handle<Platform::Object> m_handle;
    };

private:
    Platform::Object m_object;
};

}  // namespace Tamsel::Tween
