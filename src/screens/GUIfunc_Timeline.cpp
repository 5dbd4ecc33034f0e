// The detectives' timeline: seven columns from the fugitive's last reveal on, two ticket icons and
// an hour label each, overlays that join the columns of a double move, the time indicator, and
// the column buttons that step through the movement analysis.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/MethodTable.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "rules/GameData.h"
#include "screens/GUIfunc.h"
#include "specials/Analyse.h"
#include "ui/UIButtonMessage_tolvy.h"

namespace {

constexpr int kColumns = 7;
// Columns whose double move still has a neighbour column on the bar for its overlay.
constexpr int kLastColumnWithPairOverlay = 2;
constexpr int kLastShownHour = 25;

// The ease-in-out curve from (0, 0) to (1, 1), flat at both ends; held at 1 past its end.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

std::string GUIfunc::TimelineSprite(Transportation ticket) {
    switch (ticket) {
        case Transportation::Taxi: return "Icon_Taxi_Timeline";
        case Transportation::BlackTicket: return "Icon_Blackticket_Timeline";
        case Transportation::Bus: return "Icon_Bus_Timeline";
        case Transportation::Heli: return "Icon_Heli_Timeline";
        case Transportation::Subway: return "Icon_Underground_Timeline";
        default: return {};
    }
}

void GUIfunc::SetUpNyxorMovement() {
    GameData* game = GameData::instance();
    if (!game) {
        engine::Log::Error("SetUpNyxorMovement: the scene has no GameData", this);
        return;
    }
    const auto& moves = game->m_LastNyxorTransportations;
    const size_t n = moves.size();
    auto icon = [this](size_t i) -> toolkit::SlicedSprite* {
        return i < m_SS_NyxorMovement.size() ? m_SS_NyxorMovement[i].get() : nullptr;
    };
    auto showOnColumn = [&](int column, const std::string& sprite) {
        for (size_t i : {size_t(2 * column), size_t(2 * column + 1)})
            if (auto* s = icon(i)) s->spriteName(sprite);
    };
    auto overlayAt = [this](const engine::Template& prefab, toolkit::SlicedSprite* anchor, engine::Vector3 world) {
        engine::SceneObject* parent = anchor->gameObject()->parent() ? anchor->gameObject()->parent()->parent() : nullptr;
        engine::SceneObject* overlay = engine::Instantiate(prefab, parent);
        if (!overlay) return;
        overlay->transform().localScale(engine::Vector3::one());
        overlay->transform().position(world);
        m_DoppelzugOverLays.push_back(overlay);
    };

    // Skip the hours before the last reveal.
    size_t e = 0;
    int32_t h = 0;
    while (e < n && h != game->m_iNyxorLastShowClock) {
        e += moves[e] == Transportation::Double ? 2 : 1;
        ++h;
    }
    // Column 0 holds the second move of a double move that began before the reveal.
    if (e >= 2 && e - 2 < n && moves[e - 2] == Transportation::Double)
        if (auto* first = icon(0)) overlayAt(m_goDoppelzugOverLayPrefabONE, first, first->transform().position());

    const auto& reveals = game->m_iNyxorShowClocks;
    for (int j = 0; j < kColumns; ++j) {
        if (e >= n) {
            const bool reveal = std::find(reveals.begin(), reveals.end(), h) != reveals.end();
            showOnColumn(j, reveal ? "Icon_Show_Timeline" : "Icon_NotNow_Timeline");
        } else {
            while (e < n && moves[e] == Transportation::Double) {
                if (j <= kLastColumnWithPairOverlay) {
                    auto* left = icon(2 * j);
                    auto* right = icon(2 * j + 2);
                    if (left && right)
                        overlayAt(m_goDoppelzugOverLayPrefab, left,
                                  (left->transform().position() + right->transform().position()) * 0.5f);
                }
                ++e;
            }
            if (e < n) {
                const std::string sprite = TimelineSprite(moves[e]);
                if (!sprite.empty()) showOnColumn(j, sprite);
            } else {
                const bool reveal = std::find(reveals.begin(), reveals.end(), h) != reveals.end();
                showOnColumn(j, reveal ? "Icon_Show_Timeline" : "Icon_NotNow_Timeline");
            }
        }
        if (static_cast<size_t>(j) < m_goCodeResetMarks.size() && m_goCodeResetMarks[j]) {
            const auto& resets = game->m_CodeResetClocks;
            m_goCodeResetMarks[j]->SetActive(std::find(resets.begin(), resets.end(), h) != resets.end());
        }
        const int32_t shown = game->m_DisplayModClock + h;
        if (static_cast<size_t>(j) < m_Label_NyxorMovement.size() && m_Label_NyxorMovement[j])
            m_Label_NyxorMovement[j]->text(shown < kLastShownHour ? std::to_string(shown) + ":00" : "");
        // A column past the game's last hour stays empty: the reveal list's end mark showed there
        // as a reveal still to come.
        for (size_t i : {size_t(2 * j), size_t(2 * j + 1)})
            if (auto* s = icon(i)) s->enabled(shown < kLastShownHour);
        ++e;
        ++h;
    }
}

void GUIfunc::SetTimeIndicator() {
    GameData* game = GameData::instance();
    if (!game || !m_TimeIndicator) return;
    const int column = static_cast<int>(game->m_fCurrClock) - game->m_iNyxorLastShowClock;
    if (column < 0 || column >= static_cast<int>(m_Label_NyxorMovement.size()) || !m_Label_NyxorMovement[column]) {
        engine::Log::Error("SetTimeIndicator: no timeline column " + std::to_string(column), this);
        return;
    }
    engine::SceneObject* columnButton = m_Label_NyxorMovement[column]->gameObject()->parent();
    if (columnButton) m_TimeIndicator->transform().position(columnButton->transform().position());
}

void GUIfunc::SetStatusOfTimelineButtons(bool _bStatus) {
    GameData* game = GameData::instance();
    for (size_t i = 0; i < m_Label_NyxorMovement.size(); ++i) {
        if (!m_Label_NyxorMovement[i]) continue;
        engine::SceneObject* columnButton = m_Label_NyxorMovement[i]->gameObject()->parent();
        auto* message = columnButton ? columnButton->GetComponent<UIButtonMessage_tolvy>() : nullptr;
        if (!message) continue;
        if (!_bStatus) message->enabled(false);
        else if (game && game->m_fCurrClock >= game->m_iNyxorLastShowClock + static_cast<int32_t>(i)) message->enabled(true);
    }
}

int32_t GUIfunc::AnalysisStepOfColumn(int32_t column) {
    // Column j shows the ticket of hour (last reveal + j); its step is where he stood after that
    // move. After a reveal, step 0 is the revealed location, which is where the reveal hour's move
    // ended, so column and step agree. Before the first reveal the analysis starts from the start
    // location, before the move of hour 0, so every step lies one after its column.
    GameData* game = GameData::instance();
    const bool beforeFirstReveal = game && game->m_iNyxorLastShowClock == 0;
    return beforeFirstReveal ? column + 1 : column;
}

void GUIfunc::DisplayAnalyseTime(std::string _TimeIndex) {
    int column = 0;
    if (!engine::ParseArgument(_TimeIndex, column)) {
        engine::Log::Error("DisplayAnalyseTime: \"" + _TimeIndex + "\" is no column number", this);
        return;
    }
    if (Analyse* analyse = Analyse::instance()) analyse->DisplayRound(AnalysisStepOfColumn(column));
    if (!m_TimeIndicator || column < 0 || column >= static_cast<int>(m_Label_NyxorMovement.size()) ||
        !m_Label_NyxorMovement[column])
        return;
    engine::SceneObject* columnButton = m_Label_NyxorMovement[column]->gameObject()->parent();
    if (!columnButton) return;
    if (m_TimeIndicatorMove.size() < 2) m_TimeIndicatorMove.resize(2);
    m_TimeIndicatorMove[0] = m_TimeIndicator->transform().position();
    m_TimeIndicatorMove[1] = columnButton->transform().position();
    StartRoutine(MoveTimeIndicator());
}

engine::Routine GUIfunc::MoveTimeIndicator() {
    // Each slide keeps its own ends, so that a later click does not bend a slide under way.
    const engine::Vector3 start = m_TimeIndicatorMove[0];
    const engine::Vector3 target = m_TimeIndicatorMove[1];
    for (float t = 0; t < kIndicatorSlideSeconds;) {
        t += engine::Time::deltaTime();
        if (m_TimeIndicator) m_TimeIndicator->transform().position(start + (target - start) * EaseInOut(2 * t));
        co_await engine::NextFrame{};
    }
    if (m_TimeIndicator) m_TimeIndicator->transform().position(target);
}
