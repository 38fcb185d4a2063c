// What world transforms and hit tests cost on interface trees of the shapes the app builds:
//  - a chain of nested elements `depth` deep ending in one picture (panels inside panels), drawn
//    and hit at its leaf;
//  - a grid of `n` pictures inside a few levels of panels (a sticker scene, a thumbnail list), of
//    which only the top row catches pointers, hit where nothing is and on the top row; and the
//    same grid with every picture catching pointers, hit on the topmost one.
// Each frame-like iteration builds the draw list or raycasts with nothing moved since the last.
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DrawListBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Raycaster.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Platform;

constexpr Vec2 kScreen{1080, 1920};

SceneObject* MakeRoot() {
    SceneManager::Instance().Reset();
    ElementRect::SetScreenSize(kScreen);
    SceneObject* root = SceneObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ConstantPixelSize);
    Canvas::LayoutAll(kScreen);
    return root;
}

// A stretched element (fills its parent less a margin), slightly moved and scaled.
SceneObject* MakePanel(SceneObject* parent, int i) {
    SceneObject* o = SceneObject::Create("Panel" + std::to_string(i), parent);
    o->Rect().SetAnchors({0, 0}, {1, 1});
    o->Rect().SetSizeDelta({-4, -4});
    o->Rect().SetAnchoredPosition({1, 0.5f});
    o->Rect().SetLocalScale(Vec2{0.999f, 0.999f});
    return o;
}

SceneObject* MakeChain(int depth) {
    SceneObject* o = MakeRoot();
    for (int i = 0; i < depth; ++i) o = MakePanel(o, i);
    o->AddComponent<Image>();
    return o;
}

void BM_DrawListDeepChain(benchmark::State& state) {
    MakeChain(static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        Canvas::LayoutAll(kScreen);
        list.Clear();
        DrawListBuilder::BuildInto(list);
        benchmark::DoNotOptimize(list);
    }
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_DrawListDeepChain)->Arg(4)->Arg(16)->Arg(64);

void BM_RaycastDeepChain(benchmark::State& state) {
    MakeChain(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Raycaster::RaycastTopmost(kScreen * 0.5f));
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_RaycastDeepChain)->Arg(4)->Arg(16)->Arg(64);

// `n` pictures in rows of 10 inside four panels; only the top row catches pointers.
void MakeGrid(int n) {
    SceneObject* parent = MakeRoot();
    for (int i = 0; i < 4; ++i) parent = MakePanel(parent, i);
    for (int i = 0; i < n; ++i) {
        SceneObject* o = SceneObject::Create("Sticker" + std::to_string(i), parent);
        o->Rect().SetAnchors({0, 1}, {0, 1});
        o->Rect().SetSizeDelta({90, 90});
        o->Rect().SetAnchoredPosition({50.0f + 100.0f * static_cast<float>(i % 10), -50.0f - 100.0f * static_cast<float>(i / 10)});
        auto* img = o->AddComponent<Image>();
        img->SetRaycastTarget(i < 10);
    }
}

void BM_DrawListGrid(benchmark::State& state) {
    MakeGrid(static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        Canvas::LayoutAll(kScreen);
        list.Clear();
        DrawListBuilder::BuildInto(list);
        benchmark::DoNotOptimize(list);
    }
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_DrawListGrid)->Arg(100)->Arg(1000);

void BM_RaycastGridMiss(benchmark::State& state) {
    MakeGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Raycaster::RaycastTopmost({1070, 10}));
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_RaycastGridMiss)->Arg(100)->Arg(1000);

void BM_RaycastGridHitTopRow(benchmark::State& state) {
    MakeGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Raycaster::RaycastTopmost({60, 1860}));
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_RaycastGridHitTopRow)->Arg(100)->Arg(1000);

// Every sticker catches pointers; the point is on the one drawn last (the topmost).
void BM_RaycastGridHitTopmost(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MakeGrid(n);
    SceneObject* parent = SceneObject::Find("Canvas")->Child(0)->Child(0)->Child(0)->Child(0);
    for (int i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->GetComponent<Image>()->SetRaycastTarget(true);
    const Vec2 at = parent->Child(n - 1)->Rect().WorldPosition();
    for (auto _ : state) benchmark::DoNotOptimize(Raycaster::RaycastTopmost(at));
    SceneManager::Instance().Reset();
}
BENCHMARK(BM_RaycastGridHitTopmost)->Arg(100)->Arg(1000);

}  // namespace
