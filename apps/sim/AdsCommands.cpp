// SPDX-License-Identifier: MIT
// Commands of the advert layer: ending the advert on screen, and what adverts and analytics
// have recorded.
#include "AdsCommands.h"

#include "ads/AdManager.h"
#include "ads/AdsDump.h"
#include "ads/AnalyticsManager.h"
#include "windows/LocalAdProvider.h"

// Ties the sim's script to the game's adverts and analytics. The provider built from the --ads
// option goes into AdManager, and AnalyticsManager gets a sink whose file path is set only when
// the run has a save path. The "ads" command later reaches the current provider through AdManager.
// Registration only fills the command and dump tables; the handlers do their work when a script
// line calls them.
void ConfigureSimAdverts(const SimOptions& options) {
    AdManager::Instance().SetProvider(MakeAdProvider(options.ads));
    AnalyticsSink sink;
    if (!options.savePath.empty()) sink.filePath = AnalyticsFileBeside(options.savePath);
    AnalyticsManager::Instance().SetSink(sink);
}

namespace {

bool AdsCommand(SimContext&, const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1 || (args[0] != "finish" && args[0] != "close")) {
        error = "usage: ads finish|close";
        return false;
    }
    AdProvider& provider = AdManager::Instance().provider();
    // Finish and Close answer whether they had an advert to end. A false answer becomes a command
    // error, which stops the script with status 2.
    if (!(args[0] == "finish" ? provider.Finish() : provider.Close())) {
        error = "no advert is showing";
        return false;
    }
    return true;
}

}  // namespace

void RegisterAdsCommands() {
    RegisterSimCommand("ads",
                       "ads finish|close - the advert on screen plays to the end (its reward "
                       "follows 0.1 s later) or is closed early (no reward)",
                       AdsCommand);
    RegisterSimDump("analytics", "dump analytics - every analytics event of this boot",
                    [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
                        if (!NoArgs(args, error)) return false;
                        ctx.EmitJson(DumpAnalytics());
                        return true;
                    });
    RegisterSimDump("ads", "dump ads - the advert on screen and the interstitial clock",
                    [](SimContext& ctx, const std::vector<std::string>& args, std::string& error) {
                        if (!NoArgs(args, error)) return false;
                        // The result is wrapped under an "ads" key here, while the analytics dump
                        // is emitted just as DumpAnalytics returns it.
                        ctx.EmitJson({{"ads", DumpAds()}});
                        return true;
                    });
}
