#include "Standin.h"

namespace standin {

std::vector<AreaEntry>& areas() {
    static std::vector<AreaEntry> list;
    return list;
}

Area::Area(const char* name, Start start) {
    areas().push_back({name, std::move(start)});
}

std::vector<ControlHandler>& controls() {
    static std::vector<ControlHandler> list;
    return list;
}

void addControl(ControlHandler handler) {
    controls().push_back(std::move(handler));
}

bool refuse(const Context& ctx) {
    return !ctx.answering;
}

} // namespace standin
