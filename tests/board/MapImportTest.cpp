// The import of the three board files into Map, and Map's lookups.
#include "BoardFixture.h"

namespace {

using engine::LogLevel;

// Cells stand in file order: ID, taxi, bus, subway, boat, landmark, checkpoint, x, y, start point,
// meeting point, detective start. Error messages count them from 1, so index 7 is "cell 8".
TextRow Row(std::initializer_list<const char*> cells) { return TextRow(cells.begin(), cells.end()); }

class MapImportTest : public BoardFixture {};

TEST_F(MapImportTest, BoardRowBecomesWaypointWithConnections) {
    Map& map = *SleepingMap();
    // The row of the example: 12;"13,23,";;"46";;;False;"1,5";"2,25";True;False;False
    auto rows = Map::SepearteValues(
        TextCells::SplitLines("header\n12,\"13,23,\",,\"46\",,,False,\"1,5\",\"2,25\",True,False,False"), ',');
    ASSERT_TRUE(map.LoadMapLines(rows).ok());
    ASSERT_EQ(map.m_Waypoints.size(), 1u);
    const Waypoint& w = *map.m_Waypoints[0];
    EXPECT_EQ(w.m_iWaypointID, 12);
    EXPECT_EQ(w.m_v2Pos, engine::Vector2(1.5f, 2.25f));
    EXPECT_TRUE(w.m_bStartPoint);
    EXPECT_FALSE(w.m_bCheckpoint || w.m_bMeetingpoint || w.m_bDetectiveStart);
    // The landmark cell is empty, which reads as -1, no landmark, and not as an error.
    EXPECT_EQ(w.m_iNearbyLandmarkID, -1);
    ASSERT_EQ(map.m_Connections.size(), 3u);
    // Connections follow the order of the cells and, within a cell, of the list. The comma after
    // 23 adds no further destination. The 46 stands in the subway cell, hence flag 8.
    const std::tuple<int, int, int32_t> expected[] = {{12, 13, 2}, {12, 23, 2}, {12, 46, 8}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(map.m_Connections[i]->m_iFrom, std::get<0>(expected[i]));
        EXPECT_EQ(map.m_Connections[i]->m_iTo, std::get<1>(expected[i]));
        EXPECT_EQ(map.m_Connections[i]->m_iTransportFlag, std::get<2>(expected[i]));
    }
}

TEST_F(MapImportTest, RowsWithoutIdOrCheckpointFlagAreSkippedQuietly) {
    Map& map = *SleepingMap();
    const TextRow skipped[] = {
        Row({""}),                                                              // the empty last line
        Row({"", "2,", "", "", "", "", "False", "1", "1", "", "", ""}),         // no ID
        Row({"3", "2,", "", "", "", "", "", "1", "1", "", "", ""}),             // empty checkpoint cell
        Row({"3", "2,", "", "", "", "", "maybe", "1", "1", "", "", ""}),        // a word that is no flag
        Row({"Ortspunkt", "x", "", "", "", "", "Kontrollpunkt", "", "", "", "", ""}),
    };
    // A skipped row reports success and adds nothing, not even the connections of a filled taxi
    // cell. This is what lets headings and an empty last line pass through the import.
    for (const TextRow& row : skipped) {
        EXPECT_TRUE(map.LoadMapLine(row).ok()) << row[0];
    }
    EXPECT_TRUE(map.m_Waypoints.empty());
    EXPECT_TRUE(map.m_Connections.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

struct FormatCase {
    TextRow row;
    const char* cell;  // what the message must name
};

TEST_F(MapImportTest, FormatErrorsNameTheCellAndLeaveNoTrace) {
    // A row that has an ID and a readable checkpoint flag must be right in all its other cells.
    // Start and detective flags may be empty, but "ja" and "1" are errors, since flags are the
    // words True and False. A row that ends early is reported at the first cell it lacks: nine
    // cells give cell 10, two cells give cell 3.
    const FormatCase cases[] = {
        {Row({"3", "2,", "", "", "", "x", "False", "1", "1", "", "", ""}), "cell 6 (Sehenswürdigkeit)"},
        {Row({"3", "2,", "", "", "", "", "False", "abc", "1", "", "", ""}), "cell 8 (PosX)"},
        {Row({"3", "2,", "", "", "", "", "False", "1", "1,5,5", "", "", ""}), "cell 9 (PosY)"},
        {Row({"3", "2,", "", "", "", "", "False", "1", "1", "ja", "", ""}), "cell 10 (Startpunkt)"},
        {Row({"3", "2,", "", "", "", "", "False", "1", "1", "", "", "1"}), "cell 12 (Detektivstart)"},
        {Row({"3", "2,", "", "", "", "", "False", "1", "1"}), "cell 10 (Startpunkt): missing"},
        {Row({"3", "2,"}), "cell 3 (Verbindungen_Bus): missing"},
    };
    for (const FormatCase& c : cases) {
        // Each case gets a map of its own, so the emptiness checked below belongs to this row
        // alone.
        Map& map = *SleepingMap();
        auto r = map.LoadMapLine(c.row);
        ASSERT_FALSE(r.ok()) << c.cell;
        EXPECT_NE(r.error().find(c.cell), std::string::npos) << r.error();
        EXPECT_TRUE(map.m_Waypoints.empty()) << c.cell;
        // Every row here has the valid destination 2 in its taxi cell, which is read before the
        // bad cell. Connections may therefore enter the map only once the whole row has been read.
        EXPECT_TRUE(map.m_Connections.empty()) << "a bad row adds no connection: " << c.cell;
    }
}

TEST_F(MapImportTest, ImportStopsAtTheFirstFormatErrorAndKeepsTheRowsBefore) {
    WriteData("SpielPlanHM",
              "header\n"
              "1,\"2,\",,,,,False,1,1,,,\n"
              "2,\"1,\",,,,,False,oops,1,,,\n"
              "3,\"1,\",,,,,False,1,1,,,\n");
    Map& map = *SleepingMap();
    auto r = map.LoadPrefs();
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("SpielPlanHM.txt, line 3, cell 8 (PosX): \"oops\" is not a number"), std::string::npos)
        << r.error();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 3, cell 8"));
    ASSERT_EQ(map.m_Waypoints.size(), 1u);
    EXPECT_EQ(map.m_Waypoints[0]->m_iWaypointID, 1);
    // The connection of the good row is still attached to its waypoint, although the import
    // stopped with an error on the next row.
    ASSERT_EQ(map.m_Waypoints[0]->m_Connections.size(), 1u);
}

TEST_F(MapImportTest, SecondKindBetweenTheSamePairMergesIntoOneConnection) {
    WriteData("SpielPlanHM",
              "header\n"
              "12,\"34,\",\"34,\",,,,False,,,,,\n"
              "34,\"12,\",,,,,False,,,,,\n");
    Map& map = *SleepingMap();
    ASSERT_TRUE(map.LoadPrefs().ok());
    // Merging goes by direction: 12 to 34 by taxi and by bus become one connection with flag 2 + 4
    // = 6, while 34 to 12 stays a second one.
    ASSERT_EQ(map.m_Connections.size(), 2u);
    const Connection& c = *map.m_Connections[0];
    EXPECT_EQ(c.m_iFrom, 12);
    EXPECT_EQ(c.m_iTo, 34);
    EXPECT_EQ(c.m_Transportations, (std::vector<Transportation>{Transportation::Taxi, Transportation::Bus}));
    EXPECT_EQ(c.m_iTransportFlag, 6);
    // The waypoint lists the merged connection once, and it is the map's own.
    Waypoint* w = map.GetWaypoint(12);
    ASSERT_EQ(w->m_Connections.size(), 1u);
    // This compares pointers, not contents. Map and waypoint share one object, so a change made
    // through either list shows in the other.
    EXPECT_EQ(w->m_Connections[0], map.m_Connections[0]);
}

TEST_F(MapImportTest, TheFixtureBoardImportsWhole) {
    Map& map = *SleepingMap();
    map.m_LoadFiles = {"SpielPlanHM", "Landmarks", "MapScales"};
    ASSERT_TRUE(map.LoadPrefs().ok());
    ASSERT_EQ(map.m_Waypoints.size(), 5u);
    EXPECT_EQ(map.m_Waypoints[1]->m_v2Pos, engine::Vector2(300.5f, 60));
    EXPECT_EQ(map.m_Landmarks.size(), 3u);
    EXPECT_EQ(map.m_v2MeasureMapSize, engine::Vector2(1000, 500));
    EXPECT_EQ(map.m_v2FinalMapSize, engine::Vector2(500, 250));
    // Every waypoint lists exactly the connections that start there, in the map's order.
    size_t listed = 0;
    for (auto& w : map.m_Waypoints) {
        // The position in the map's list only moves forward within a waypoint. A connection that
        // stands earlier in the map than the one before it is never found again, so the search
        // runs to the end and the check fails.
        size_t next = 0;
        for (auto& c : w->m_Connections) {
            EXPECT_EQ(c->m_iFrom, w->m_iWaypointID);
            while (next < map.m_Connections.size() && map.m_Connections[next] != c) ++next;
            EXPECT_LT(next, map.m_Connections.size()) << "out of the map's order at " << w->m_iWaypointID;
        }
        listed += w->m_Connections.size();
    }
    // Equal totals catch what the loop can't: a connection that no waypoint lists, or one listed
    // twice in a row, which would match without moving the position.
    EXPECT_EQ(listed, map.m_Connections.size());
    EXPECT_EQ(map.GetWaypoint(3)->GetTransportationFlag(), TransportBit(Transportation::Taxi) |
                                                               TransportBit(Transportation::Bus) |
                                                               TransportBit(Transportation::Subway));
}

TEST_F(MapImportTest, ImportingAgainDoesNotListConnectionsTwice) {
    Map& map = *SleepingMap();
    ASSERT_TRUE(map.LoadPrefs().ok());
    // The second import reads only the sizes, so the connections of the first are still in the
    // map. Attaching them to their waypoints again must leave waypoint 4 with three, not six.
    map.m_LoadFiles = {"MapScales"};
    ASSERT_TRUE(map.LoadPrefs().ok());
    EXPECT_EQ(map.GetWaypoint(4)->m_Connections.size(), 3u);
}

TEST_F(MapImportTest, MissingFileIsNamedAndTheOthersStillImport) {
    Map& map = *SleepingMap();
    // The landmarks come before the board here, so neither file relies on the other having been
    // read first.
    map.m_LoadFiles = {"Landmarks", "SpielPlanHM", "Loka"};
    auto r = map.LoadPrefs();
    // A failed result does not mean an empty map: the two files that were found are imported in
    // full, and only the log and the error tell of the third.
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "data/Loka"));
    EXPECT_EQ(map.m_Waypoints.size(), 5u);
    EXPECT_EQ(map.m_Landmarks.size(), 3u);
}

TEST_F(MapImportTest, UnsafeFileNamesAreNotLookedUp) {
    Map& map = *SleepingMap();
    map.m_LoadFiles = {"../../etc/passwd"};
    EXPECT_FALSE(map.LoadPrefs().ok());
    EXPECT_TRUE(map.m_Waypoints.empty());
}

TEST_F(MapImportTest, LandmarkImportTwiceKeepsOnePerIdAndTheirModels) {
    Map& map = *SleepingMap();
    auto kept = std::make_shared<Landmark>(9, "Not in the file");
    kept->m_v2Pos = {5, 6};
    auto one = std::make_shared<Landmark>(1, "Old name");
    one->m_Prefab = fixture::MakeTemplate("Tower", fixture::kLandmarkTemplate);
    // Landmark 9 is not in the file and 1 is. The file's three landmarks update 1 and add two
    // more, so 2 + 2 = 4 remain, and the second import adds none.
    map.m_Landmarks = {kept, one};
    auto rows = Map::SepearteValues(TextCells::SplitLines(fixture::kLandmarks), ',');
    ASSERT_TRUE(map.LoadLandmarks(rows).ok());
    ASSERT_TRUE(map.LoadLandmarks(rows).ok());
    ASSERT_EQ(map.m_Landmarks.size(), 4u);
    EXPECT_EQ(map.GetLandMarkByID(9)->m_sLandmarkName, "Not in the file");
    EXPECT_EQ(map.GetLandMarkByID(9)->m_v2Pos, engine::Vector2(5, 6));
    Landmark* mill = map.GetLandMarkByID(1);
    // The existing object is updated in place, not replaced. Its model is not part of the landmark
    // file, so a new object would lose it.
    EXPECT_EQ(mill, one.get());
    EXPECT_EQ(mill->m_sLandmarkName, "Old Mill");
    EXPECT_EQ(mill->m_Prefab.name, "Tower");
    EXPECT_EQ(mill->m_v2Pos, engine::Vector2(200, 50));
}

TEST_F(MapImportTest, LandmarkPositionIsSetOnlyFromTwoWholeNumbers) {
    Map& map = *SleepingMap();
    ASSERT_TRUE(map.LoadLandmark(Row({"4", "Quay", "10", "20"})).ok());
    // "10,5" is no whole number, so the position stays (10, 20) as a pair: the valid 30 is not
    // taken alone. The name is updated all the same.
    ASSERT_TRUE(map.LoadLandmark(Row({"4", "Quay Side", "10,5", "30"})).ok());
    EXPECT_EQ(map.GetLandMarkByID(4)->m_v2Pos, engine::Vector2(10, 20));
    EXPECT_EQ(map.GetLandMarkByID(4)->m_sLandmarkName, "Quay Side");
    // A heading row is passed over with success because its ID is no number, whereas a row with an
    // ID but no position cells is an error. Neither adds a landmark, so the count below stays 1.
    EXPECT_TRUE(map.LoadLandmark(Row({"ID", "Name", "PosX", "PosY"})).ok());
    auto r = map.LoadLandmark(Row({"5", "Short"}));
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("cell 3"), std::string::npos) << r.error();
    EXPECT_EQ(map.m_Landmarks.size(), 1u);
}

TEST_F(MapImportTest, MapScalesReadRowByRowAndStopAtTheFirstBadSize) {
    struct Case {
        const char* text;
        engine::Vector2 measure, final;
    };
    // The value (7, 7) is set before each import and marks a size that was not written. A size
    // already read stays when the next row fails: in the last case the measured size is (1000,
    // 500), while -500 leaves the final one at (7, 7). Fractions such as 2.5 are refused too.
    const Case cases[] = {
        {"h\nM,1000,500\nF,500,250\nextra,1,1", {1000, 500}, {500, 250}},
        {"h\nM,1000,500", {1000, 500}, {7, 7}},        // one row: the final size stays
        {"h\nM,x,500\nF,500,250", {7, 7}, {7, 7}},     // a bad first size stops before the second
        {"h\nM,1000\nF,500,250", {7, 7}, {7, 7}},      // a missing cell reads as a bad size
        {"h\nM,1000,500\nF,500,2.5", {1000, 500}, {7, 7}},
        {"h\nM,0,500\nF,500,250", {7, 7}, {7, 7}},      // sizes of 0 or below are no sizes
        {"h\nM,1000,500\nF,-500,250", {1000, 500}, {7, 7}},
    };
    for (const Case& c : cases) {
        Map& map = *SleepingMap();
        map.m_v2MeasureMapSize = map.m_v2FinalMapSize = {7, 7};
        map.LoadMapScales(Map::SepearteValues(TextCells::SplitLines(c.text), ','));
        EXPECT_EQ(map.m_v2MeasureMapSize, c.measure) << c.text;
        EXPECT_EQ(map.m_v2FinalMapSize, c.final) << c.text;
    }
}

TEST_F(MapImportTest, LookupsThatFindNothingReturnNullAndLogOnlyWhereTheyShould) {
    Map& map = *SleepingMap();
    ASSERT_TRUE(map.LoadPrefs().ok());
    auto easy = std::make_shared<DifficultySettings>();
    map.m_DifficultySettings = {easy};

    EXPECT_EQ(map.GetWaypoint(0), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find Wp0"));
    // The error for waypoint 0 has to be cleared first, because the two silent lookups are checked
    // by an empty log.
    log.Clear();
    EXPECT_EQ(map.GetLandMarkByID(42), nullptr);
    EXPECT_EQ(map.GetMarkerByCosID(42), nullptr);
    EXPECT_EQ(log.lines().size(), 0u);
    // Only the easy settings are in the list, so hard finds nothing. Like the waypoint lookup, and
    // unlike those for landmarks and markers, this one logs an error.
    EXPECT_EQ(map.GetDifficulty(Difficulty::hard), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Settings for difficulty hard Not found"));

    EXPECT_EQ(map.GetDifficulty(Difficulty::easy), easy.get());
    EXPECT_EQ(map.GetWaypoint(5)->m_iWaypointID, 5);
}

TEST_F(MapImportTest, AwakeImportsAnEmptyBoardAndKeepsOneSavedWithTheScene) {
    Map* imported = MakeMap(SceneData);
    EXPECT_EQ(imported->m_Waypoints.size(), 5u);
    EXPECT_EQ(imported->m_v2FinalMapSize, engine::Vector2(500, 250));

    engine::FrameLoop::Reset();
    Map* saved = MakeMap([](Map& m) {
        SceneData(m);
        // The usual scene data is set first and then one waypoint that is not in the board file.
        // If Awake imported here, the five waypoints of the file would appear. A board that
        // already has waypoints is kept, but its scene objects are still built.
        m.m_Waypoints = {std::make_shared<Waypoint>(77, false)};
    });
    ASSERT_EQ(saved->m_Waypoints.size(), 1u);
    EXPECT_EQ(saved->m_Waypoints[0]->m_iWaypointID, 77);
    EXPECT_TRUE(saved->m_Waypoints[0]->m_Instance) << "its location point is built";
}

TEST_F(MapImportTest, BoardTablesSurviveTheSceneFileForm) {
    Map& map = *SleepingMap();
    map.m_LoadFiles = {"SpielPlanHM", "Landmarks", "MapScales"};
    ASSERT_TRUE(map.LoadPrefs().ok());
    engine::Json saved;
    engine::Reflector out(engine::Reflector::Mode::Save, saved);
    // Saving must come before the second reflector is used, because both work on the same JSON
    // value: the first fills it and the second reads it.
    map.Reflect(out);
    Map& copy = *SleepingMap();
    engine::Reflector in(engine::Reflector::Mode::Load, saved);
    copy.Reflect(in);
    EXPECT_TRUE(in.errors().empty());
    // The export texts stand in for a comparison of every field of waypoints and landmarks. The
    // measured size is in neither text, so it is compared by itself, and the last check makes sure
    // that the restored waypoint still has connections with their kinds.
    EXPECT_EQ(copy.SpielplanText(), map.SpielplanText());
    EXPECT_EQ(copy.LandmarkCsvText(), map.LandmarkCsvText());
    EXPECT_EQ(copy.m_v2MeasureMapSize, map.m_v2MeasureMapSize);
    EXPECT_EQ(copy.GetWaypoint(2)->GetTransportationFlag(), map.GetWaypoint(2)->GetTransportationFlag());
}

}  // namespace
