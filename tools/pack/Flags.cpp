/*
 * Turns a directory of two-letter flag SVGs, together with the drawings on each sheet under
 * art/flags, into one atlas job and one texture job per sheet. Both jobs get their drawings from
 * ReadFlags, which lists the directory again when the job runs. Framed sets each SVG inside the
 * sheet's frame and gives it the sheet's size.
 */
#include <algorithm>

#include "base/Text.h"
#include "pack/Art.h"
#include "pack/Packers.h"
#include "pack/Yaml.h"

namespace zq::pack {
namespace {

constexpr std::size_t kCodeLength = 2;

/// The files of the countries' flags, in alphabetical order.
std::vector<std::string> ListCountries(const Value& sheet) {
    // This folder is looked up as it stands, not under the content folder. An absolute path still
    // works as a job input, since joining it to the content folder leaves it as it is.
    const std::filesystem::path folder = sheet["folder"].Text();
    if (!std::filesystem::is_directory(folder)) throw ContentError(sheet["folder"], "the flags are not installed");

    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string code = entry.path().stem();
        const Value::List& left = sheet["without"].Items();
        const bool isLeftOut = std::ranges::any_of(left, [&](const Value& item) { return item.Text() == code; });
        // A file such as "gb-eng.svg" has a stem of six characters and is passed over.
        if (code.size() == kCodeLength && !isLeftOut) files.push_back(entry.path());
    }
    // Directory iteration has no set order, and the order of the inputs goes into the job's cache
    // key.
    std::ranges::sort(files);
    return files;
}

Drawing Framed(std::string code, const Value& svg, const Value& sheet) {
    // A document's prologue cannot stand inside another document.
    const std::size_t root = svg.Text().find("<svg");
    if (root == std::string::npos) throw ContentError(Value(code, svg.Where()), "this flag is no SVG");
    const Value::List& size = sheet["size"].Items();
    return {std::move(code), Value(Replace(sheet["frame"].Text(), "{flag}", svg.Text().substr(root)), svg.Where()),
            size.at(0).Int(), size.at(1).Int()};
}

std::vector<Drawing> ReadFlags(const Sources& sources, const Value& sheet) {
    std::vector<Drawing> flags;
    for (const std::string& file : ListCountries(sheet)) {
        flags.push_back(Framed(std::filesystem::path(file).stem(), sources.ReadText(file), sheet));
    }
    for (const Drawing& own : ReadSheet(sheet, Scope::Theme(sources)))
        flags.push_back(Framed(own.name, own.svg, sheet));
    return flags;
}

Files MakeTextures(const std::vector<Drawing>& flags) {
    Files files;
    for (const Drawing& flag : flags) files.merge(RenderTexture(flag, "textures/Flags/" + flag.name));
    return files;
}

}  // namespace

void PlanFlags(Plan& plan) {
    for (const std::string& file : plan.sources.List("art/flags", ".yaml")) {
        const Value sheet = plan.sources.ReadYaml(file);
        std::vector<std::string> inputs = ListCountries(sheet);
        // The drawings depend on the sheet and the theme too, so a change in either must redo both
        // jobs.
        inputs.insert(inputs.end(), {file, Scope::kThemeFile});

        // The sheet is copied because the jobs run after this loop has ended; the sources are only
        // referred to and must outlive the plan.
        const auto read = [&sources = plan.sources, sheet] { return ReadFlags(sources, sheet); };
        plan.jobs.push_back({"flag atlas", inputs, [read] { return MakeAtlas("flags", read()); }});
        plan.jobs.push_back({"flag textures", inputs, [read] { return MakeTextures(read()); }});
    }
}

}  // namespace zq::pack
