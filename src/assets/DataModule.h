#pragma once
// The one way a data module (sheet descriptor, glyph pack, shape table) is
// loaded: a plain name, its text file in the resource directory, parsed once
// and kept in the module registry. A refused name, a missing file or text the
// parser rejects gives null with a log line and leaves no entry, so a later
// request tries again.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/modules/Module.h"

namespace assets {

// kind names the module in log lines ("Image sheet descriptor"); parse is
// T::fromText(name, text).
template <class T, class Parse>
std::shared_ptr<T> requireDataModule(engine::ModuleRegistry& modules, std::string_view moduleName,
                                     std::string_view extension, std::string_view kind, Parse parse) {
    const std::string name(moduleName);
    return modules.requireNamed<T>(name, [&]() -> std::shared_ptr<T> {
        if (!engine::files::isPlainName(name)) {
            engine::log(std::string(kind) + " name refused: " + name);
            return nullptr;
        }
        const auto path = engine::files::pathFor(name + std::string(extension), engine::files::Dir::Resource);
        const auto text = path ? engine::files::readAll(*path, engine::files::Mode::Text) : std::nullopt;
        if (!text) {
            engine::log(std::string(kind) + " " + name + " not found");
            return nullptr;
        }
        return parse(name, *text);
    });
}

} // namespace assets
