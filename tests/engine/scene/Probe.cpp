/*
 * Lets tests read the order of hooks as one string: all probes append to a single journal, which
 * TakeJournal hands over and empties.
 */
#include "scene/Probe.h"

#include "base/Text.h"
#include "engine/scene/Schema.h"

namespace zq::test {
namespace {

std::vector<std::string> g_journal;

}  // namespace

ZQ_BEHAVIOUR(Probe);

void Probe::Describe(Schema<Probe>& schema) {
    schema.Field(ZQ_MEMBER(notesFrames));
    schema.Field(ZQ_MEMBER(text));
    schema.Field(ZQ_MEMBER(object));
    schema.Field(ZQ_MEMBER(peers));
    schema.Field(ZQ_MEMBER(event));
    schema.Handler("적기", &Probe::Note);
    schema.Handler(ZQ_MEMBER(Hide));
}

std::string Probe::TakeJournal() {
    return Join(std::exchange(g_journal, {}), " ");
}

void Probe::Note(const std::string& entry) const {
    g_journal.push_back(Object().Name() + "." + entry);
}

// The entry is written before the callback runs, so whatever the callback sets off appears after
// it in the journal.
void Probe::Hook(const std::string& name) {
    if (name != "frame" || notesFrames) Note(name);
    if (const auto hook = hooks.find(name); hook != hooks.end()) hook->second();
}

}  // namespace zq::test
