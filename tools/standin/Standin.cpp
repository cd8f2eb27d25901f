#include "Standin.h"

namespace standin {

std::vector<AreaEntry>& areas() {
    static std::vector<AreaEntry> list;
    return list;
}

Area::Area(const char* name, Start start) {
    areas().push_back({name, std::move(start)});
}

std::vector<ControlHook>& controlHooks() {
    static std::vector<ControlHook> hooks;
    return hooks;
}

bool refuse(const Context& ctx) {
    return !ctx.answering;
}

} // namespace standin
