#include "Standin.h"

namespace standin {

std::vector<AreaEntry>& areas() {
    static std::vector<AreaEntry> list;
    return list;
}

Area::Area(const char* name, Start start) {
    areas().push_back({name, std::move(start)});
}

bool refuse(const Context& ctx) {
    return !ctx.answering;
}

} // namespace standin
