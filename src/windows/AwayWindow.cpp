// SPDX-License-Identifier: MIT
#include "windows/AwayWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/scene/Util.h"
#include "platform/ui/Widgets.h"

// Turns the summary of a catch-up into text and shows it, and shows the progress while a catch-up
// plays. AwaySpan words each duration, for the time line as well as for the progress caption.
// AwayWindow keeps its own copy of the summary, and OnPreOpen writes the three labels from it.
// CatchUpWindow keeps no figures: each Show passes the current ones straight to the caption and
// the bar.
std::string AwaySpan(double seconds) {
    // Negative spans count as 0. Rounding comes before the unit is chosen, so 59.6 gives "1 min"
    // and not "60 s". Minutes are then cut off, not rounded: 119 is still "1 min", 7230 is "2 h"
    // and 8040 is "2 h 14 min".
    const long long s = std::llround(std::max(0.0, seconds));
    char buf[48];
    if (s < 60)
        std::snprintf(buf, sizeof buf, "%lld s", s);
    else if (s < 3600)
        std::snprintf(buf, sizeof buf, "%lld min", s / 60);
    else if (s % 3600 < 60)
        std::snprintf(buf, sizeof buf, "%lld h", s / 3600);
    else
        std::snprintf(buf, sizeof buf, "%lld h %lld min", s / 3600, (s % 3600) / 60);
    return buf;
}

std::string AwayTimeLine(const AwaySummary& s) {
    // Away longer than the island plays: say so, so that the missing hours are no surprise.
    if (s.away > s.seconds + 60)
        return "Played " + AwaySpan(s.seconds) + " of the " + AwaySpan(s.away) + " you were away.";
    return "The island played on for " + AwaySpan(s.seconds) + ".";
}

std::string AwayStockLines(const AwaySummary& s) {
    std::string out;
    for (const AwaySummary::Stock& k : s.stock) {
        const int d = k.after - k.before;
        if (!out.empty()) out += "\n";
        // to_string brings its own minus sign, so only a gain needs a "+": 3 before and 5 after
        // ends in "5 (+2)".
        out += k.kind + ": " + std::to_string(k.after) + " (" +
               (d == 0 ? std::string("no change") : (d > 0 ? "+" : "") + std::to_string(d)) + ")";
    }
    return out;
}

// Levels come first, then friends, then stops. A level that started at 0 reads as "built" whatever
// level it reached. The result is never empty, because a fallback line stands in when there is no
// news.
std::string AwayNewsLines(const AwaySummary& s) {
    std::vector<std::string> lines;
    for (const AwaySummary::Level& l : s.levels)
        lines.push_back(l.before == 0 ? l.function + " built"
                                      : l.function + " reached level " + std::to_string(l.after));
    if (s.friendsWaiting == 1) lines.push_back("A friend waits at the fire");
    if (s.friendsWaiting > 1)
        lines.push_back(std::to_string(s.friendsWaiting) + " friends wait at the fire");
    for (const std::string& stop : s.stops) lines.push_back(stop);
    if (lines.empty()) lines.push_back("Nothing new was finished.");
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

void AwayWindow::OpenThis(const AwaySummary& summary) {
    // Stored before the window opens, because OnPreOpen reads it to fill the labels.
    if (AwayWindow* window = Instance()) window->summary = summary;
    WindowMgr::Instance().OpenWindow<AwayWindow>();
}

void AwayWindow::InitCtrl() {
    platform::GameObject* self = gameObject();
    txtTime = Util::GetChildControl<platform::Text>(self, "Root/win/time");
    txtStock = Util::GetChildControl<platform::Text>(self, "Root/win/stock");
    txtNews = Util::GetChildControl<platform::Text>(self, "Root/win/news");
    btnOk = Util::GetChildControl<platform::Button>(self, "Root/win/btnOk");
}

void AwayWindow::OnPreOpen() {
    Util::SetText(txtTime.get(), AwayTimeLine(summary));
    Util::SetText(txtStock.get(), AwayStockLines(summary));
    Util::SetText(txtNews.get(), AwayNewsLines(summary));
}

void AwayWindow::InitMsg() {
    if (platform::Button* b = btnOk.get()) okId_ = b->AddListener([] { CloseThis(); });
}

void AwayWindow::ClearMsg() {
    if (platform::Button* b = btnOk.get()) b->RemoveListener(okId_);
    okId_ = 0;
}

std::string CatchUpWindow::Caption(double played, double total) {
    return "Catching up: " + AwaySpan(played) + " of " + AwaySpan(total);
}

void CatchUpWindow::Show(double played, double total) {
    CatchUpWindow* window = Instance();
    if (window == nullptr) return;
    // Show is called repeatedly as the catch-up advances, so the window is opened only if it is
    // not active yet; later calls just update it.
    if (!window->gameObject()->activeSelf()) WindowMgr::Instance().OpenWindow<CatchUpWindow>();
    window->Set(played, total);
}

void CatchUpWindow::InitCtrl() {
    platform::GameObject* self = gameObject();
    txtCaption_ = Util::GetChildControl<platform::Text>(self, "Root/win/caption");
    imgBar_ = Util::GetChildControl<platform::Image>(self, "Root/win/bar/fill");
}

void CatchUpWindow::Set(double played, double total) {
    Util::SetText(txtCaption_.get(), Caption(played, total));
    // A total of 0 or less shows a full bar and avoids the division; 3600 of 28800 fills 0.125.
    if (platform::Image* bar = imgBar_.get())
        bar->fillAmount = total > 0 ? static_cast<float>(std::clamp(played / total, 0.0, 1.0)) : 1;
}
