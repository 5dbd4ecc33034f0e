// The exports: the board file, the landmark file and the tracking configuration, and their
// round trip through the import.
#include "BoardFixture.h"

namespace {

class MapExportTest : public BoardFixture {
protected:
    // Reads the three files from whatever resource root is set at the time of the call, so a test
    // must write its files or switch the root first. The check is an EXPECT because a fatal ASSERT
    // can't be used in a function that returns a value.
    Map& Imported() {
        Map& map = *SleepingMap();
        map.m_LoadFiles = {"SpielPlanHM", "Landmarks", "MapScales"};
        EXPECT_TRUE(map.LoadPrefs().ok());
        return map;
    }
    static std::vector<std::string> Lines(const std::string& text) { return TextCells::SplitLines(text); }

    // Everything the import reads, in a form that compares.
    static std::string Board(const Map& m) {
        // Two boards compare equal when their texts do, so the order of waypoints, connections and
        // landmarks counts as well as their values. Positions are printed with six decimals, and a
        // smaller difference goes unseen. The two map sizes are not part of the text.
        std::string s;
        for (auto& w : m.m_Waypoints) {
            s += std::to_string(w->m_iWaypointID) + " " + std::to_string(w->m_bCheckpoint) +
                 std::to_string(w->m_bMeetingpoint) + std::to_string(w->m_bStartPoint) +
                 std::to_string(w->m_bDetectiveStart) + " lm" + std::to_string(w->m_iNearbyLandmarkID) + " (" +
                 std::to_string(w->m_v2Pos.x) + "," + std::to_string(w->m_v2Pos.y) + ")";
            for (auto& c : w->m_Connections) {
                // A connection shows as its target and then its kinds, so taxi and bus to 34 read
                // "34:12". The start is left out because the connection stands under its own
                // waypoint.
                s += " " + std::to_string(c->m_iTo) + ":";
                for (auto t : c->m_Transportations) s += std::to_string(static_cast<int>(t));
            }
            s += "\n";
        }
        for (auto& l : m.m_Landmarks)
            s += "L" + std::to_string(l->m_iLandmarkID) + " " + l->m_sLandmarkName + " (" +
                 std::to_string(l->m_v2Pos.x) + "," + std::to_string(l->m_v2Pos.y) + ")\n";
        return s;
    }
};

TEST_F(MapExportTest, BoardRowsListEachKindsDestinationsInQuotes) {
    Map& map = *SleepingMap();
    auto rows = Map::SepearteValues(TextCells::SplitLines("h\n"
                                                          "12,\"13,23,\",,,,-1,False,\"1,5\",\"2,25\",True,False,False\n"
                                                          "13,,,,,4,True,,,False,True,True"),
                                    ',');
    ASSERT_TRUE(map.LoadMapLines(rows).ok());
    std::vector<std::string> lines = Lines(map.SpielplanText());
    ASSERT_EQ(lines.size(), 3u) << "no line feed after the last row";
    EXPECT_EQ(lines[0],
              "Ortspunkt,Verbindungen_Taxi,Verbindungen_Bus,Verbindungen_Ubahn,Verbindungen_Schiff,"
              "Sehenswürdigkeit,Kontrollpunkt,PosX,PosY,Startpunkt,Treffpunkt,Detektivstart");
    // The row comes back just as it went in: the list of destinations keeps its closing comma, and
    // the positions keep their decimal comma, which is why those cells need quotes.
    EXPECT_EQ(lines[1], "12,\"13,23,\",,,,-1,False,\"1,5\",\"2,25\",True,False,False");
    // The position cells were empty in the input. The import takes them as 0, and the export
    // writes that 0 out, so this row does not return character for character.
    EXPECT_EQ(lines[2], "13,,,,,4,True,\"0\",\"0\",False,True,True") << "no links: four empty cells";
}

TEST_F(MapExportTest, BoardFileRoundTripsThroughTheImport) {
    Map& first = Imported();
    // The value 1234.567 needs seven significant digits, so a writer that cuts floats to six would
    // give 1234.57 and the two boards would differ.
    first.GetWaypoint(2)->m_v2Pos = {1.5f, 1234.567f};
    // The export overwrites the board file that the next import reads, so it has to come between
    // the two imports. The first map stays in use afterwards as the expected value.
    ASSERT_TRUE(first.CreateSpielplanSv(root_ / "data" / "SpielPlanHM.txt").ok());
    Map& second = Imported();
    EXPECT_EQ(Board(second), Board(first));
    EXPECT_EQ(second.SpielplanText(), first.SpielplanText());
}

TEST_F(MapExportTest, ShippedBoardRoundTripsThroughTheImport) {
    engine::Resources::SetRoot(NYXOR_RESOURCE_DIR);
    Map& shipped = Imported();
    ASSERT_EQ(shipped.m_Waypoints.size(), 199u);
    ASSERT_TRUE(shipped.CreateSpielplanSv(root_ / "data" / "SpielPlanHM.txt").ok());
    ASSERT_TRUE(shipped.CreateLandmarkCsv(root_ / "data" / "Landmarks.txt").ok());
    // The shipped scales must be copied while the root still points at the shipped resources.
    // After the root is switched back, the import finds all three files in the test's own folder:
    // two exported and this copy.
    WriteData("MapScales", *engine::Resources::LoadText("data/MapScales"));
    engine::Resources::SetRoot(root_);
    EXPECT_EQ(Board(Imported()), Board(shipped));
}

TEST_F(MapExportTest, LandmarkFileRoundTripsNamesWithCommasAndQuotes) {
    Map& map = Imported();
    // The comma is the cell separator and the quote sign encloses cells, so both must be escaped
    // on export and restored on import for the name to survive.
    map.GetLandMarkByID(1)->m_sLandmarkName = "Mill, the \"Old\" One";
    // Landmark positions are rounded to whole units on export: 800.4 becomes 800 and 419.6 becomes
    // 420. The exact fractions are lost in the round trip, unlike those of waypoints.
    map.GetLandMarkByID(2)->m_v2Pos = {800.4f, 419.6f};
    std::vector<std::string> lines = Lines(map.LandmarkCsvText());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ID,Name,PosX,PosY");
    EXPECT_EQ(lines[2], "2,Harbour Gate,\"800\",\"420\"") << "the import reads whole units";
    EXPECT_EQ(lines[3], "3,Clock Yard,\"500\",\"200\"");

    ASSERT_TRUE(map.CreateLandmarkCsv(root_ / "data" / "Landmarks.txt").ok());
    Map& back = Imported();
    EXPECT_EQ(back.GetLandMarkByID(1)->m_sLandmarkName, "Mill, the \"Old\" One");
    EXPECT_EQ(back.GetLandMarkByID(1)->m_v2Pos, engine::Vector2(200, 50));
    EXPECT_EQ(back.GetLandMarkByID(2)->m_v2Pos, engine::Vector2(800, 420));
}

// The export does not create a folder that is missing. It returns an error that contains the path,
// and the folder is still absent afterwards.
TEST_F(MapExportTest, ExportToAFolderThatIsNotThereFailsAndWritesNothing) {
    Map& map = Imported();
    auto r = map.CreateSpielplanSv(root_ / "missing" / "SpielPlanHM.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(root_ / "missing"));
}

// True when every start tag is closed in order (enough to tell a broken nesting).
bool Balanced(const std::string& xml) {
    std::vector<std::string> open;
    for (size_t i = xml.find('<'); i != std::string::npos; i = xml.find('<', i + 1)) {
        size_t end = xml.find('>', i);
        if (end == std::string::npos) return false;
        std::string tag = xml.substr(i + 1, end - i - 1);
        // The XML declaration and elements that close themselves have no end tag to wait for, so
        // they never go on the stack.
        if (tag[0] == '?' || tag.back() == '/') continue;
        if (tag[0] == '/') {
            // An end tag must match the start tag opened last. The substr drops the slash, so
            // "/COS" is compared as "COS".
            if (open.empty() || open.back() != tag.substr(1)) return false;
            open.pop_back();
        } else {
            // The name ends at the first space, which cuts attributes off: "ReferenceImage
            // WidthMM=..." is kept as "ReferenceImage". Without a space, find gives npos and the
            // whole tag is taken.
            open.push_back(tag.substr(0, tag.find(' ')));
        }
    }
    // Anything left on the stack was opened and never closed.
    return open.empty();
}

TEST_F(MapExportTest, TrackingConfigurationWithoutMarkersKeepsTheSensor) {
    Map& map = Imported();
    std::string xml = map.TrackingXmlText();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the text begins with the declaration.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"?>\n<TrackingData>\n", 0), 0u);
    EXPECT_NE(xml.find("<SimilarityThreshold>0.8</SimilarityThreshold>\n</Parameters></Sensor>\n"), std::string::npos);
    EXPECT_NE(xml.find("<Connections>\n</Connections>\n</TrackingData>\n"), std::string::npos);
    // The closing tag has 15 characters and the line feed makes 16, so nothing may follow the root
    // element.
    EXPECT_EQ(xml.substr(xml.size() - 16), "</TrackingData>\n");
    EXPECT_TRUE(Balanced(xml));
}

TEST_F(MapExportTest, TrackingConfigurationHasOneSensorAndOneConnectionPerMarker) {
    Map& map = Imported();
    map.m_sSimilarityThreshold = "0.7";
    // The marker's last argument is its size, which becomes WidthMM and HeightMM below. The value
    // 60.5 shows that a fraction is written with a point, not with the comma of the board files.
    map.m_Marker = {std::make_shared<Marker>(7, engine::Vector2{100, 40}, engine::Vector2{80, 60.5f}),
                    std::make_shared<Marker>(9, engine::Vector2{10, 20}, engine::Vector2{50, 50})};
    std::string xml = map.TrackingXmlText();
    EXPECT_TRUE(Balanced(xml));
    EXPECT_NE(xml.find("</Parameters><SensorCOS>\n<SensorCosID>Patch7</SensorCosID>"), std::string::npos);
    EXPECT_NE(xml.find("<ReferenceImage WidthMM=\"80\" HeightMM=\"60.5\">Marker7.png</ReferenceImage>\n"
                       "<SimilarityThreshold>0.7</SimilarityThreshold>"),
              std::string::npos);
    EXPECT_NE(xml.find("<Name>MarkerlessCOS9</Name>"), std::string::npos);
    EXPECT_LT(xml.find("Patch7"), xml.find("Patch9"));
    // The calibration is no offset at all: a translation of zero and the identity quaternion,
    // whose W is 1.
    EXPECT_NE(xml.find("<HandEyeCalibration>\n<TranslationOffset>\n<X>0</X>\n<Y>0</Y>\n<Z>0</Z>\n</TranslationOffset>\n"
                       "<RotationOffset>\n<X>0</X>\n<Y>0</Y>\n<Z>0</Z>\n<W>1</W>\n</RotationOffset>\n</HandEyeCalibration>"),
              std::string::npos);
    size_t cos = 0;
    // The search includes the opening bracket, so "<SensorCOS>" does not count. Two markers must
    // give exactly two.
    for (size_t i = xml.find("<COS>"); i != std::string::npos; i = xml.find("<COS>", i + 1)) ++cos;
    EXPECT_EQ(cos, 2u);

    // Written unescaped, this text would close the threshold element early and leave Evil open
    // when the real end tag comes, and Balanced would return false.
    map.m_sSimilarityThreshold = "0.8</SimilarityThreshold><Evil>";
    EXPECT_TRUE(Balanced(map.TrackingXmlText())) << "the author's text cannot change the document";
}

TEST_F(MapExportTest, CreateXmlWritesTheFileAndRebuildsTheMarkerObjects) {
    Map& map = Imported();
    map.m_goMarkerSignPrefab = fixture::MakeTemplate("Ring", fixture::kRingTemplate);
    map.m_Marker = {std::make_shared<Marker>(7, engine::Vector2{100, 40}, engine::Vector2{80, 80})};
    auto file = root_ / "trackgen.xml.bytes";
    ASSERT_TRUE(map.CreateXML(file).ok());
    // The same export runs a second time on purpose: the marker list and the scene must still hold
    // one object for the marker afterwards, not two.
    ASSERT_TRUE(map.CreateXML(file).ok());
    EXPECT_EQ(*engine::Resources::ReadFile(file), map.TrackingXmlText());
    ASSERT_EQ(map.m_goMarker.size(), 1u);
    engine::SceneObject* marker = map.m_goMarker[0].get();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->name(), "Marker7");
    // The marker's position (100, 40) lands at world (40, 0, 100): its x runs along world z and
    // its y along world x, at height 0.
    EXPECT_EQ(marker->transform().position(), engine::Vector3(40, 0, 100));
    ASSERT_EQ(marker->children().size(), 1u);
    EXPECT_EQ(marker->children()[0]->transform().localPosition(), engine::Vector3::zero());
    int named = 0;
    // A removed object may still stand among the roots, so only those still alive are counted.
    for (auto& r : engine::Scene::Active().roots())
        if (r->alive() && r->name() == "Marker7") ++named;
    EXPECT_EQ(named, 1) << "the second export replaced the first one's objects";
}

}  // namespace
