// The exports of the board: the board file ("SaveCSV"), the landmark file ("SaveLandMArkCsv")
// and the tracking configuration for a marker tracker ("CreateXML"), with its marker objects.
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "board/Map.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/FloatText.h"

namespace {

// Turns the board held by Map into text and puts that text on disk. The const text builders return
// a finished string; the Create methods hand it to WriteTextFile, whose result tells the caller
// whether the target was replaced. The XML export goes one step further and rebuilds the marker
// objects in the scene once its file is written. The column order of the two CSV texts has to
// match the order in which the import reads the cells.
const char* const kBoardHeader =
    "Ortspunkt,Verbindungen_Taxi,Verbindungen_Bus,Verbindungen_Ubahn,Verbindungen_Schiff,"
    "Sehenswürdigkeit,Kontrollpunkt,PosX,PosY,Startpunkt,Treffpunkt,Detektivstart";

// Escapes nothing inside. That suits the ID lists and numbers passed here; landmark names go
// through TextCells::WriteCell instead.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string XmlFloat(float value) {
    return engine::FloatText(value);
}

// Looks at each input character once, so the ampersand of an inserted entity is not escaped again.
std::string XmlText(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Writes next to the target and renames, so that a failed write never leaves half a file.
engine::Result<> WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::path temp = file;
    // The suffix goes onto the whole name, board.csv giving board.csv.part, so both files share a
    // folder and the rename stays on one file system.
    temp += ".part";
    {
        // Binary mode keeps each line break a single byte on Windows too. The enclosing block
        // closes the stream before the rename, which Windows may refuse for an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return engine::Failure{file.string() + ": cannot be written (is the folder there and writable?)."};
        out << text;
        // Text may still sit in the stream's buffer, so the flush brings out a write error, such
        // as a full disk, before the old file is replaced.
        if (!out.flush()) return engine::Failure{file.string() + ": writing failed."};
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return engine::Failure{file.string() + ": cannot be replaced."};
    }
    return {};
}

// Appends a neutral offset: no translation, and the quaternion (0, 0, 0, 1), which turns nothing.
void OffsetPair(std::string& x) {
    x += "<TranslationOffset>\n<X>0</X>\n<Y>0</Y>\n<Z>0</Z>\n</TranslationOffset>\n";
    x += "<RotationOffset>\n<X>0</X>\n<Y>0</Y>\n<Z>0</Z>\n<W>1</W>\n</RotationOffset>\n";
}

}  // namespace

std::string Map::SpielplanText() const {
    // Same order as the connection columns in the header and as the array in LoadMapLine; changing
    // one alone would swap the means of transport on the next import.
    const Transportation kinds[4] = {Transportation::Taxi, Transportation::Bus, Transportation::Subway,
                                     Transportation::Boat};
    std::string text = std::string(kBoardHeader) + "\n";
    for (size_t i = 0; i < m_Waypoints.size(); ++i) {
        const Waypoint& w = *m_Waypoints[i];
        std::string row = std::to_string(w.m_iWaypointID);
        for (Transportation kind : kinds) {
            std::string list;
            // Each target brings its own comma, so targets 5 and 8 give "5,8,". The quotes added
            // below keep those commas inside one cell; an empty list stays an empty, unquoted
            // cell.
            for (const auto& c : m_Connections)
                if (c->m_iFrom == w.m_iWaypointID && c->CheckTransport(kind)) list += std::to_string(c->m_iTo) + ",";
            row += "," + (list.empty() ? list : Quoted(list));
        }
        row += "," + std::to_string(w.m_iNearbyLandmarkID);
        row += std::string(",") + TextCells::WriteFlag(w.m_bCheckpoint);
        row += "," + Quoted(TextCells::WriteFloat(w.m_v2Pos.x));
        row += "," + Quoted(TextCells::WriteFloat(w.m_v2Pos.y));
        // The three flags are written too, so that the file imports as it is, with nothing lost.
        row += std::string(",") + TextCells::WriteFlag(w.m_bStartPoint);
        row += std::string(",") + TextCells::WriteFlag(w.m_bMeetingpoint);
        row += std::string(",") + TextCells::WriteFlag(w.m_bDetectiveStart);
        text += row;
        // Line breaks separate the rows and do not end the last one; a board without locations
        // gives just the header line.
        if (i + 1 < m_Waypoints.size()) text += "\n";
    }
    return text;
}

engine::Result<> Map::CreateSpielplanSv(const std::filesystem::path& _File) const {
    engine::Log::Debug("SaveCSV: " + _File.string());
    return WriteTextFile(_File, SpielplanText());
}

// std::round takes halves away from zero, so a position of 12.5 is written as 13 and -12.5 as -13.
std::string Map::LandmarkCsvText() const {
    std::string text = "ID,Name,PosX,PosY\n";
    for (size_t i = 0; i < m_Landmarks.size(); ++i) {
        const Landmark& l = *m_Landmarks[i];
        // The import reads whole units here; a position moved in the scene is rounded to them.
        text += std::to_string(l.m_iLandmarkID) + "," + TextCells::WriteCell(l.m_sLandmarkName, ',') + "," +
                Quoted(TextCells::WriteFloat(std::round(l.m_v2Pos.x))) + "," +
                Quoted(TextCells::WriteFloat(std::round(l.m_v2Pos.y)));
        if (i + 1 < m_Landmarks.size()) text += "\n";
    }
    return text;
}

engine::Result<> Map::CreateLandmarkCsv(const std::filesystem::path& _File) const {
    return WriteTextFile(_File, LandmarkCsvText());
}

// Goes over the markers twice: first each gets a sensor entry, then a connection that refers back
// to it by name. Marker 3 yields Patch3 with the image Marker3.png, then MarkerlessCOS3 pointing
// at Patch3. Two markers with one ID would produce the same names twice.
std::string Map::TrackingXmlText() const {
    const std::string t = XmlText(m_sSimilarityThreshold);
    std::string x = "<?xml version=\"1.0\"?>\n<TrackingData>\n<Sensors>\n";
    x += "<Sensor Type=\"FeatureBasedSensorSource\" Subtype=\"Robust\">\n";
    x += "<SensorID>FeatureTracking1</SensorID>\n<Parameters>\n";
    x += "<FeatureDescriptorAlignment>regular</FeatureDescriptorAlignment>\n";
    x += "<MaxObjectsToDetectPerFrame>2</MaxObjectsToDetectPerFrame>\n";
    x += "<MaxObjectsToTrackInParallel>5</MaxObjectsToTrackInParallel>\n";
    x += "<SimilarityThreshold>" + t + "</SimilarityThreshold>\n";
    x += "</Parameters>";  // followed directly by the first sensor COS, as the tracker's files have it
    // COSSensors
    for (const auto& m : m_Marker) {
        const std::string id = std::to_string(m->m_iMarkerID);
        x += "<SensorCOS>\n<SensorCosID>Patch" + id + "</SensorCosID>\n<Parameters>\n";
        x += "<ReferenceImage WidthMM=\"" + XmlFloat(m->m_v2MarkerSize.x) + "\" HeightMM=\"" +
             XmlFloat(m->m_v2MarkerSize.y) + "\">Marker" + id + ".png</ReferenceImage>\n";
        x += "<SimilarityThreshold>" + t + "</SimilarityThreshold>\n</Parameters>\n</SensorCOS>\n";
    }
    x += "</Sensor>\n</Sensors>\n<Connections>\n";
    // COSConns
    for (const auto& m : m_Marker) {
        const std::string id = std::to_string(m->m_iMarkerID);
        x += "<COS>\n<Name>MarkerlessCOS" + id + "</Name>\n<Fuser Type=\"BestQualityFuser\">\n<Parameters>\n";
        x += "<KeepPoseForNumberOfFrames>1</KeepPoseForNumberOfFrames>\n<GravityAssistance></GravityAssistance>\n";
        x += "<AlphaTranslation>0.8</AlphaTranslation>\n<GammaTranslation>0.8</GammaTranslation>\n";
        x += "<AlphaRotation>0.5</AlphaRotation>\n<GammaRotation>0.5</GammaRotation>\n";
        x += "<ContinueLostTrackingWithOrientationSensor>false</ContinueLostTrackingWithOrientationSensor>\n";
        x += "</Parameters>\n</Fuser>\n<SensorSource>\n<SensorID>FeatureTracking1</SensorID>\n";
        // Must be spelled exactly as the SensorCosID in the first loop, or the connection would
        // name a patch that the sensor does not list.
        x += "<SensorCosID>Patch" + id + "</SensorCosID>\n<HandEyeCalibration>\n";
        OffsetPair(x);
        x += "</HandEyeCalibration>\n<COSOffset>\n";
        OffsetPair(x);
        x += "</COSOffset>\n</SensorSource>\n</COS>\n";
    }
    x += "</Connections>\n</TrackingData>\n";
    return x;
}

// The scene is touched only after the file has been written, so a failed export leaves the present
// marker objects standing.
engine::Result<> Map::CreateXML(const std::filesystem::path& _File) {
    engine::Log::Debug("CreateXML: " + _File.string());
    if (auto r = WriteTextFile(_File, TrackingXmlText()); !r) return r;
    CreateMarker();
    return {};
}

void Map::CreateMarker() {
    for (auto& o : m_goMarker)
        if (engine::SceneObject* obj = o.get()) engine::DestroyImmediate(obj);
    // Drops the old handles and makes one slot per marker, so that index i means the same marker
    // in both lists.
    m_goMarker.assign(m_Marker.size(), nullptr);
    for (size_t i = 0; i < m_Marker.size(); ++i) {
        const Marker& m = *m_Marker[i];
        engine::SceneObject* o = engine::SceneObject::Create("Marker" + std::to_string(m.m_iMarkerID));
        // Board y becomes scene x and board x becomes scene z, at height 0: a marker at (3, 7)
        // stands at (7, 0, 3).
        o->transform().position({m.m_v2MarkerPosition.y, 0.0f, m.m_v2MarkerPosition.x});
        if (engine::SceneObject* sign = engine::Instantiate(m_goMarkerSignPrefab, o))
            sign->transform().localPosition(engine::Vector3::zero());
        m_goMarker[i] = o;
    }
}
