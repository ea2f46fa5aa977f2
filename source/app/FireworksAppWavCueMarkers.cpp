// FireworksApp: cue markers imported from the cue points of a WAV file, such as the show's music
// marked in a sound editor: each point's time on the markers' grid, the times that hold a marker
// already and the points past the longest show left out, the rest added as one undo step.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/AppTimeConstants.h"
#include "app/FireworksApp.h"
#include "app/WavCuePoints.h"
#include "values/Log.h"
#include "values/WellKnownSymbols.h"

namespace {

void LogImport(const std::wstring& line) {
    LogWcs((line + L".\n").c_str());
}

// The grid times of the points that no marker holds yet, each once, in time order; late counts
// the points past the longest show.
std::vector<Tu> NewCueMarkerTimes(const std::vector<CueMarker>& markers, const WavCuePoints& points,
                                  size_t* late) {
    std::set<Tu> taken;
    for (const CueMarker& marker : markers) taken.insert(marker.time);
    std::vector<Tu> times;
    for (size_t i = 0; i < points.sampleOffsets.size(); ++i) {
        const int64_t time = points.timeTu(i);
        if (time > maxShowDurationTu) {
            ++*late;
            continue;
        }
        const Tu onGrid = CueMarkerTime(static_cast<Tu>(time));
        if (taken.insert(onGrid).second) times.push_back(onGrid);
    }
    std::sort(times.begin(), times.end());
    return times;
}

}  // namespace

Result FireworksApp::importCueMarkersFromWavFile(ShowId show, const wchar_t* path) {
    OpenShow* record = openShowFor(show);
    if (!mayEdit() || record == nullptr) return 1;
    if (path == nullptr || path[0] == 0) {
        LogImport(L"No WAV file is named to import cue markers from");
        return 1;
    }
    const std::wstring file = path;
    WavCuePoints points;
    if (const std::wstring error = ReadWavCuePointsFromFile(path, &points); !error.empty()) {
        LogImport(L"Cannot import cue markers from " + file + L": " + error);
        return 1;
    }
    size_t late = 0;
    const std::vector<Tu> times = NewCueMarkerTimes(record->cueMarkers(), points, &late);
    const std::wstring lateNote =
        late == 0 ? std::wstring()
                  : L" (" + std::to_wstring(late) + L" cue points past the longest show left out)";
    if (times.empty()) {
        LogImport(L"No new cue markers in " + file + L": of its " +
                  std::to_wstring(points.sampleOffsets.size()) +
                  L" cue points none falls where no marker is" + lateNote);
        return 1;
    }
    CueMarkerId id = record->nextCueMarkerId();
    AppUndoRecord before = record->newAppStateRecord(symCueMarkersEx);
    std::vector<CueMarker>& markers = record->cueMarkers();
    for (const Tu time : times) markers.push_back(CueMarker{id++, time});
    const Result result = noteAppEdit(*record, std::move(before));
    LogImport(L"Imported " + std::to_wstring(times.size()) + L" cue markers from " + file +
              lateNote);
    return result;
}
