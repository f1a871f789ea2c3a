/*
 * Turns the stage and duel descriptions into the game's JSON map files. `PlanMaps` queues one job,
 * or none without inputs; when it runs, `PackMaps` gives the drawings to a single `MapBuilder` and
 * then builds both lists from it. `AddFiles` cuts each list into numbered files.
 */
#include <fmt/core.h>

#include "pack/Packers.h"
#include "pack/stages/MapBuilder.h"

namespace zq::pack {
namespace {

constexpr std::size_t kStagesPerFile = 50;
/// The game holds a digest for each of exactly this many duel files.
constexpr std::size_t kDuelFiles = 70;

// With 120 maps and 50 per file, Map0 and Map1 hold 50 each and Map2 the last 20. `perFile` must
// be above zero, or `first` never advances.
void AddFiles(Files& files, std::string_view folder, std::span<const MapRecord> maps, std::size_t perFile) {
    for (std::size_t first = 0; first < maps.size(); first += perFile) {
        files[fmt::format("Json/{}/Map{}.json", folder, first / perFile)] =
            MapFileText(maps.subspan(first, std::min(perFile, maps.size() - first)));
    }
}

Files PackMaps(const Sources& sources) {
    MapBuilder builder;
    for (const std::string& path : sources.List("stages/drawings", ".yaml"))
        builder.AddDrawings(sources.ReadYaml(path));

    const Value duels = sources.ReadYaml("stages/duels.yaml");
    if (duels.Items().size() != kDuelFiles) throw ContentError(duels, fmt::format("expected {} maps", kDuelFiles));

    Files files;
    AddFiles(files, "Map", builder.BuildStages(sources.ReadYaml("stages/stages.yaml")), kStagesPerFile);
    AddFiles(files, "PVP_Map", builder.BuildDuels(duels), 1);
    return files;
}

}  // namespace

void PlanMaps(Plan& plan) {
    std::vector<std::string> inputs = plan.sources.List("stages", ".yaml");
    if (inputs.empty()) return;
    // The job holds only a reference, so the sources must outlive it.
    plan.jobs.push_back({"maps", std::move(inputs), [&sources = plan.sources] { return PackMaps(sources); }});
}

}  // namespace zq::pack
