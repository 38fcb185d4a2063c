#pragma once
// Pretend-play scenes written as small scene files into a temp asset folder, with an engine that
// carries GamePersisters + PtdPersister and PtdSystem, and a data folder of the test's own.
// EventProbe is a framework component for the tests: it records every event it acts on and may
// answer with an event of its own.
#include "platform/scene/SceneManager.h"
#include "platform/ui/Input.h"
#include "platform/scene/TypeInfo.h"
#include "pretend/BaseReceiverEv.h"
#include "pretend/PtdComponentActive.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Tamsel::Pretend {
class PtdGameController;
class PtdObject;
}  // namespace Tamsel::Pretend

namespace PretendTests {

// "<object>/<label>:<event id>:<scope>" for every action of an EventProbe.
std::vector<std::string>& Received();

class EventProbe : public Tamsel::Pretend::PtdComponentActive {
    FERN_COMPONENT(EventProbe)
public:
    std::string m_label;
    std::vector<Tamsel::Pretend::BaseReceiverEv> m_receiveEvs;
    // Sent after acting on any event (when sendable).
    Tamsel::Pretend::BaseSenderEv m_reply;
    // Scene to open after acting (ToScene), when not empty.
    std::string m_toScene;
    // Gives the object a gesture recogniser; a tap sends m_tapEv.
    bool m_tappable = false;
    Tamsel::Pretend::BaseSenderEv m_tapEv;

    void InitComponent(Tamsel::Core::ISceneStarter* starter, Tamsel::Pretend::IGameController& game) override;
    bool OnReceiveEvent(const Tamsel::Pretend::BaseSenderEv& ev, Tamsel::Pretend::EventScope scope) override;
    void Send(const std::string& eventId, const std::string& senderId = "");
};

// The loaded scene's game controller (the object "Game") and the framework object at `path`.
Tamsel::Pretend::PtdGameController* Game();
Tamsel::Pretend::PtdObject* Obj(const std::string& path);

class PretendSceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteAsset(const std::string& resource, const std::string& text);
    // A scene "scenes/<name>" with the engine, a starter and a PtdGameController (screen id
    // `screenId`, main node "Main") whose "Main" node has `mainChildren` (JSON text of OBJECTs).
    void WriteScene(const std::string& name, const std::string& screenId, const std::string& mainChildren,
                    const std::string& extraObjects = "");
    void LoadNow(const std::string& scene);
    void Frame(float dt = 1.0f / 60.0f);
    // A frame in which `key` goes down (and is released at the start of the next).
    void FrameWithKey(Platform::Key key);
    // Unloads everything, as when the app ends, and forgets the engine.
    void EndApp();

public:
    // Helpers for the scene's objects.
    static Platform::SceneObject* Find(const std::string& path);
    static EventProbe* Probe(const std::string& path, int index = 0);
    static std::string ReadDataFile(const std::string& name);

protected:

    std::optional<FernTest::TempDir> m_assets;
    std::optional<FernTest::TempDir> m_data;
};

}  // namespace PretendTests
