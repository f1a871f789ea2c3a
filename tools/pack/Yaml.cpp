/*
 * Turns a yaml-cpp tree into nested Values, each with the file and line it came from; scalars stay
 * text, so reading them as numbers is left to their users.
 */
#include "pack/Yaml.h"

#include <unordered_set>

#include <yaml-cpp/yaml.h>

namespace zq::pack {
namespace {

using FileName = std::shared_ptr<const std::string>;

Value Convert(const YAML::Node& node, const FileName& file) {
    // The parser counts lines from 0.
    const Origin origin{file, node.Mark().line + 1};
    if (node.IsSequence()) {
        Value::List items;
        for (const YAML::Node& item : node) items.push_back(Convert(item, file));
        return Value(std::move(items), origin);
    }
    if (node.IsMap()) {
        Value::Map entries;
        std::unordered_set<std::string> seen;
        for (const auto& entry : node) {
            const Value key = Convert(entry.first, file);
            // A repeated key is no error to yaml-cpp, so it is caught here.
            if (!seen.insert(key.Text()).second) throw ContentError(key, "this key stands twice");
            entries.emplace_back(key.Text(), Convert(entry.second, file));
        }
        return Value(std::move(entries), origin);
    }
    return Value(node.Scalar(), origin);
}

}  // namespace

Value ParseYaml(const std::string& text, std::string file) {
    // Shared by the origins of all values, and made before the try so that the handler can name
    // the file.
    const auto name = std::make_shared<const std::string>(std::move(file));
    try {
        return Convert(YAML::Load(text), name);
    } catch (const YAML::Exception& error) {
        throw ContentError(Value(error.msg, {name, error.mark.line + 1}), "not valid YAML");
    }
}

}  // namespace zq::pack
