#pragma once
// The parental gate: an engine-wide system (template "ParentalGate") whose subtree is a full-screen
// overlay above every other canvas. Everything that leaves the app asks it first (through
// TamselEngine::OpenURL and TamselEngine::PassParentalGate), so no link can bypass it.
//
// Two steps a young child cannot do but a grown-up does in a few seconds:
//   1. hold the big button for m_holdSeconds (letting go early starts the hold again);
//   2. answer a sum written in words ("What is seven plus five?") by tapping one of three big
//      number buttons.
// The right answer closes the gate and runs the waiting action; a wrong answer or the close
// button closes it quietly and drops the action. The back key (Escape, Android's back) and a
// scene change close it too.
#include "core/IParentalGate.h"
#include "core/ISystem.h"
#include "platform/os/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeInfo.h"
#include "platform/ui/Label.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Fernlark::Prompts {

// A sum and its three choices, one of them right.
struct GateQuestion {
    int a = 0;
    int b = 0;
    std::array<int, 3> choices{};
    int rightChoice = 0;   // index into choices

    int Sum() const { return a + b; }
    // "What is seven plus five?"
    std::string Text() const;
    // Two different addends from 2 to 9, three different choices from 4 to 18.
    static GateQuestion Make(Platform::Random& random);
};

// "one" .. "twenty"; the number in digits outside that range.
std::string NumberWord(int n);

class ParentalGate : public Platform::Component, public Tamsel::Core::ISystem, public Tamsel::Core::IParentalGate {
    FERN_COMPONENT(ParentalGate)
public:
    enum class Step { Closed, Hold, Question };

    void InitSystem() override;
    void StartSystem(Tamsel::Core::TamselEngine& engine) override;
    void UpdateSystem(float dt) override;
    void OnChangeScene(int buildIndex) override;

    void Ask(std::function<void()> onPassed) override;
    bool IsOpen() const override { return m_step != Step::Closed; }

    // Bound to the hold button's press and release, the answer buttons and the close button.
    void HoldDown();
    void HoldUp();
    void Answer(std::int32_t choice);
    void Close();

    Step CurrentStep() const { return m_step; }
    const GateQuestion& Question() const { return m_question; }
    float HoldProgress() const;   // 0..1
    // Test hook: the next questions come from this seed.
    void SeedForTest(std::uint32_t seed) { m_random = Platform::Random(seed); }

    float m_holdSeconds = 3.0f;

private:
    void ShowStep(Step step);

    // Scene data.
    Platform::Handle<Platform::SceneObject> m_view;
    Platform::Handle<Platform::SceneObject> m_holdStep;
    Platform::Handle<Platform::SceneObject> m_questionStep;
    Platform::Handle<Platform::SceneObject> m_holdFill;   // its x scale shows the hold progress
    Platform::Handle<Platform::Label> m_questionText;
    std::vector<Platform::Handle<Platform::Label>> m_answerTexts;

    Step m_step = Step::Closed;
    bool m_holding = false;
    float m_held = 0.0f;
    GateQuestion m_question;
    std::function<void()> m_onPassed;
    Platform::Random m_random = Platform::Random::FromNewGuid();
};

}  // namespace Fernlark::Prompts
