#include "platform/routine/RoutineScheduler.h"

#include "platform/os/Log.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Platform {

namespace {

// Main thread only, like the schedulers themselves.
std::uint64_t g_nextRoutineId = 0;

std::vector<RoutineScheduler*>& LiveSchedulers() {
    static std::vector<RoutineScheduler*> live;
    return live;
}

// Seconds waits end when what is left is below this, so 0.1 + 0.1 reaches 0.2.
constexpr float kSecondsSlack = 1e-5f;

void LogRoutineException(const std::exception_ptr& ex) {
    try {
        std::rethrow_exception(ex);
    } catch (const std::exception& e) {
        Log::Exception("routine", e.what());
    } catch (...) {
        Log::Exception("routine", "unknown exception");
    }
}

// The routine that actually waits: a parent suspended on a child defers to the child.
Routine::Handle Leaf(Routine::Handle h) {
    while (h.promise().wait.kind == RoutineWait::Kind::Child && h.promise().wait.child)
        h = Routine::Handle::from_address(h.promise().wait.child.address());
    return h;
}

}  // namespace

struct RoutineScheduler::Impl {
    struct Entry {
        const Component* owner = nullptr;
        Routine::Handle root;
        bool running = false;
        bool stopRequested = false;
    };
    // Ordered by id, so routines are resumed in the order they were started.
    std::map<std::uint64_t, Entry> entries;
    std::uint64_t frame = 0;
    bool frameHadStep = false;

    Entry* Find(std::uint64_t id) {
        auto it = entries.find(id);
        return it == entries.end() ? nullptr : &it->second;
    }

    // Forgets the entries first and frees their frames afterwards, so anything a frame's locals
    // do while being destroyed (stopping or starting routines) sees a consistent table.
    void Destroy(const std::vector<std::uint64_t>& ids) {
        std::vector<Routine::Handle> frames;
        for (std::uint64_t id : ids) {
            auto it = entries.find(id);
            if (it == entries.end()) continue;
            if (it->second.running) {
                it->second.stopRequested = true;
                continue;
            }
            frames.push_back(it->second.root);
            entries.erase(it);
        }
        for (Routine::Handle h : frames) h.destroy();
    }

    void Resume(std::uint64_t id, Routine::Handle leaf) {
        Entry* e = Find(id);
        e->running = true;
        leaf.resume();  // never throws: the promise keeps the exception
        e = Find(id);   // the table may have changed while the routine ran
        e->running = false;
        if (e->root.done()) {
            if (e->root.promise().exception) LogRoutineException(e->root.promise().exception);
            Destroy({id});
            return;
        }
        if (e->stopRequested) {
            Destroy({id});
            return;
        }
        RoutineWait& w = Leaf(e->root).promise().wait;
        if (!w.stamped) {
            w.setInFrame = frame;
            w.stamped = true;
        }
    }

    std::vector<std::uint64_t> Ids() const {
        std::vector<std::uint64_t> ids;
        ids.reserve(entries.size());
        for (const auto& [id, e] : entries) ids.push_back(id);
        return ids;
    }
};

RoutineScheduler::RoutineScheduler() : m_impl(std::make_unique<Impl>()) { LiveSchedulers().push_back(this); }

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
    auto& live = LiveSchedulers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler instance;
    return instance;
}

RoutineScheduler* RoutineScheduler::Running(std::uint64_t id) {
    for (RoutineScheduler* s : LiveSchedulers())
        if (s->IsRunning(id)) return s;
    return nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Component* owner) {
    const std::uint64_t id = ++g_nextRoutineId;
    Routine::Handle h = routine.Release();
    if (!h) return RoutineHandle(id);
    if (h.done()) {
        h.destroy();
        return RoutineHandle(id);
    }
    Impl::Entry entry;
    entry.owner = owner;
    entry.root = h;
    m_impl->entries.emplace(id, entry);
    m_impl->Resume(id, Leaf(h));
    return RoutineHandle(id);
}

void RoutineScheduler::Stop(RoutineHandle handle) { m_impl->Destroy({handle.Id()}); }

void RoutineScheduler::StopAll(const Component* owner) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, e] : m_impl->entries)
        if (e.owner == owner) ids.push_back(id);
    m_impl->Destroy(ids);
}

void RoutineScheduler::StopEverything() { m_impl->Destroy(m_impl->Ids()); }

void RoutineScheduler::Step(float dt) {
    Impl& s = *m_impl;
    if (s.frameHadStep) ++s.frame;  // no StepEndOfFrame since the last pass: a frame of its own
    s.frameHadStep = true;
    for (std::uint64_t id : s.Ids()) {
        Impl::Entry* e = s.Find(id);
        if (!e || e->running || e->stopRequested) continue;
        Routine::Handle leaf = Leaf(e->root);
        RoutineWait& w = leaf.promise().wait;
        if (!w.stamped || w.setInFrame >= s.frame) continue;  // set in this frame
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case RoutineWait::Kind::Seconds:
                w.secondsLeft -= dt;
                ready = w.secondsLeft <= kSecondsSlack;
                break;
            case RoutineWait::Kind::Until: {
                // The predicate lives in the routine's frame: while it runs, a stop of this
                // routine is only noted, as during a resume.
                e->running = true;
                bool threw = false;
                try {
                    ready = !w.until || w.until();
                } catch (...) {
                    LogRoutineException(std::current_exception());
                    threw = true;
                }
                e = s.Find(id);
                e->running = false;
                if (threw || e->stopRequested) {
                    s.Destroy({id});
                    continue;
                }
                break;
            }
            default:
                break;
        }
        if (ready) s.Resume(id, leaf);
    }
}

void RoutineScheduler::StepEndOfFrame() {
    Impl& s = *m_impl;
    // Only routines already waiting when the pass begins; one that waits for the end of the frame
    // again from here waits for the end of the next frame.
    std::vector<std::uint64_t> waiting;
    for (auto& [id, e] : s.entries)
        if (!e.running && !e.stopRequested && Leaf(e.root).promise().wait.kind == RoutineWait::Kind::EndOfFrame)
            waiting.push_back(id);
    for (std::uint64_t id : waiting) {
        Impl::Entry* e = s.Find(id);
        if (!e || e->running || e->stopRequested) continue;
        Routine::Handle leaf = Leaf(e->root);
        if (leaf.promise().wait.kind != RoutineWait::Kind::EndOfFrame) continue;
        s.Resume(id, leaf);
    }
    ++s.frame;
    s.frameHadStep = false;
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const auto& [id, e] : m_impl->entries)
        if (!e.stopRequested) ++n;
    return n;
}

std::size_t RoutineScheduler::CountOwnedBy(const Component* owner) const {
    std::size_t n = 0;
    for (const auto& [id, e] : m_impl->entries)
        if (!e.stopRequested && e.owner == owner) ++n;
    return n;
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    auto it = m_impl->entries.find(id);
    return it != m_impl->entries.end() && !it->second.stopRequested;
}

}  // namespace Platform
