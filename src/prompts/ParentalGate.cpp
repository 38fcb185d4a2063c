/*
 * Runs a small state machine, Closed to Hold to Question and back to Closed, that keeps one
 * waiting action until both steps are passed. Ask stores the action and opens the hold step,
 * UpdateSystem counts the held time and moves on to the question, and Answer runs the action or
 * drops it. Each change of step goes through ShowStep, which resets the hold and switches the
 * scene objects, so step and screen stay together.
 */
#include "prompts/ParentalGate.h"

#include "platform/os/Log.h"
#include "platform/scene/FieldTable.h"
#include "platform/ui/Input.h"

#include <algorithm>
#include <utility>

namespace Fernlark::Prompts {

namespace {
constexpr std::array<const char*, 21> kWords = {
    "zero",    "one",     "two",       "three",    "four",     "five",    "six",
    "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
}  // namespace

std::string NumberWord(int n) {
    if (n >= 0 && n < static_cast<int>(kWords.size())) return kWords[static_cast<std::size_t>(n)];
    return std::to_string(n);
}

std::string GateQuestion::Text() const { return "What is " + NumberWord(a) + " plus " + NumberWord(b) + "?"; }

GateQuestion GateQuestion::Make(Platform::Random& random) {
    GateQuestion q;
    q.a = random.Range(2, 10);
    // The upper bound is exclusive, so addends run from 2 to 9; drawing again until they differ
    // keeps the sum between 2 + 3 = 5 and 8 + 9 = 17.
    do q.b = random.Range(2, 10);
    while (q.b == q.a);
    const int sum = q.Sum();
    // Two wrong choices near the sum, so guessing by size does not work.
    std::vector<int> wrong;
    // Non-zero offsets keep the sum itself out and the candidates distinct. Even at the ends four
    // remain, two more than needed: sum 5 leaves 4, 6, 7 and 8.
    for (int d : {-3, -2, -1, 1, 2, 3})
        if (sum + d >= 4 && sum + d <= 18) wrong.push_back(sum + d);
    // Shuffles by swapping each place with a random one from itself to the end, so the first two
    // entries, used below, are a random pair.
    for (std::size_t i = 0; i + 1 < wrong.size(); ++i)
        std::swap(wrong[i], wrong[i + static_cast<std::size_t>(random.Range(0, static_cast<int>(wrong.size() - i)))]);
    q.rightChoice = random.Range(0, 3);
    std::size_t next = 0;
    for (int i = 0; i < 3; ++i) q.choices[static_cast<std::size_t>(i)] = i == q.rightChoice ? sum : wrong[next++];
    return q;
}

void ParentalGate::Describe(Platform::TypeBuilder<ParentalGate>& t) {
    t.Field("m_view", &ParentalGate::m_view);
    t.Field("m_holdStep", &ParentalGate::m_holdStep);
    t.Field("m_questionStep", &ParentalGate::m_questionStep);
    t.Field("m_holdFill", &ParentalGate::m_holdFill);
    t.Field("m_questionText", &ParentalGate::m_questionText);
    t.Field("m_answerTexts", &ParentalGate::m_answerTexts);
    t.Field("m_holdSeconds", &ParentalGate::m_holdSeconds);
    t.Method("HoldDown", &ParentalGate::HoldDown);
    t.Method("HoldUp", &ParentalGate::HoldUp);
    t.Method("Answer", &ParentalGate::Answer);
    t.Method("Close", &ParentalGate::Close);
}

void ParentalGate::InitSystem() {
    if (!m_view) Platform::Log::Warning("parental gate : m_view is not set; every way out of the app stays closed");
    if (m_answerTexts.size() != 3) Platform::Log::Warning("parental gate : m_answerTexts must name three labels");
    // The negated test also catches NaN; HoldProgress divides by this value, so it has to be above
    // zero.
    if (!(m_holdSeconds > 0.0f)) m_holdSeconds = 3.0f;
    ShowStep(Step::Closed);
}

void ParentalGate::StartSystem(Tamsel::Core::TamselEngine&) {}

void ParentalGate::UpdateSystem(float dt) {
    if (m_step == Step::Closed) return;
    // The back key closes the gate as its close button does. The gate updates with the engine,
    // before the scene's components, so taking the key keeps the screen below from answering it too.
    if (Platform::Input::TakeKeyDown(Platform::Key::Escape)) {
        Close();
        return;
    }
    if (m_step != Step::Hold) return;
    m_held = m_holding ? m_held + dt : 0.0f;
    if (Platform::SceneObject* fill = m_holdFill.Get()) fill->Rect().SetLocalScale(Platform::Vec2{HoldProgress(), 1.0f});
    if (m_held >= m_holdSeconds) ShowStep(Step::Question);
}

void ParentalGate::OnChangeScene(int) { Close(); }

void ParentalGate::Ask(std::function<void()> onPassed) {
    if (!m_view) {
        Platform::Log::Warning("parental gate : no gate to show; the request is dropped");
        return;
    }
    // A second request replaces the one still waiting and starts again at the hold step.
    m_onPassed = std::move(onPassed);
    ShowStep(Step::Hold);
}

void ParentalGate::HoldDown() {
    if (m_step == Step::Hold) m_holding = true;
}

void ParentalGate::HoldUp() { m_holding = false; }

void ParentalGate::Answer(std::int32_t choice) {
    if (m_step != Step::Question) return;
    const bool right = choice == m_question.rightChoice;
    // Taken out first because ShowStep(Closed) clears m_onPassed. Running it after the gate has
    // closed lets the action call Ask again without its new request being wiped.
    std::function<void()> action = std::move(m_onPassed);
    ShowStep(Step::Closed);
    if (right && action) action();
}

void ParentalGate::Close() { ShowStep(Step::Closed); }

// The last update can overshoot, e.g. 3.02 of 3 seconds, so the ratio is clamped to keep the fill
// at full width at most.
float ParentalGate::HoldProgress() const { return std::clamp(m_held / m_holdSeconds, 0.0f, 1.0f); }

void ParentalGate::ShowStep(Step step) {
    m_step = step;
    m_holding = false;
    m_held = 0.0f;
    if (step == Step::Closed) m_onPassed = nullptr;
    if (step == Step::Question) {
        m_question = GateQuestion::Make(m_random);
        if (Platform::Label* text = m_questionText.Get()) text->SetText(m_question.Text());
        // Bounded by both sizes, so a wrong number of labels, which InitSystem only warns about,
        // cannot index out of range.
        for (std::size_t i = 0; i < m_answerTexts.size() && i < m_question.choices.size(); ++i)
            if (Platform::Label* label = m_answerTexts[i].Get()) label->SetText(std::to_string(m_question.choices[i]));
    }
    if (Platform::SceneObject* fill = m_holdFill.Get()) fill->Rect().SetLocalScale(Platform::Vec2{0.0f, 1.0f});
    if (Platform::SceneObject* hold = m_holdStep.Get()) hold->SetActive(step == Step::Hold);
    if (Platform::SceneObject* question = m_questionStep.Get()) question->SetActive(step == Step::Question);
    if (Platform::SceneObject* view = m_view.Get()) view->SetActive(step != Step::Closed);
}

}  // namespace Fernlark::Prompts
