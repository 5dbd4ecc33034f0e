#include "localisation/AppLabel.h"

#include "board/Map.h"

ENGINE_REGISTER_COMPONENT(AppLabel);

void AppLabel::Recheck() {
    const std::string& held = text();
    if (held.empty() || held[0] != '$') return;
    SetTextDirectly(Translate(held));
}

void AppLabel::Start() {
    toolkit::Label::Start();
    Recheck();
}

const engine::MethodTable* AppLabel::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::For<AppLabel>(toolkit::Label::Methods())
        .Add("Recheck", &AppLabel::Recheck);
    return &table;
}

std::string AppLabel::OnTextAssigned(const std::string& value) {
    if (value.empty() || value[0] != '$') return value;
    return Translate(value);
}

std::string AppLabel::Translate(const std::string& value) {
    // Without a board object in the scene there is no table: the key shows as it is.
    Map* map = Map::instance();
    return map ? map->LocaThis(value) : value;
}
