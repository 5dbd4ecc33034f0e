// The board singleton: waypoints, connections, landmarks, markers and the per-difficulty ticket
// settings; the import of the board files, the board's objects in the 3D scene, and the exports.
//
// Index (the implementation is split by concern):
//   Map.cpp        fields, lifecycle, lookups
//   MapImport.cpp  LoadPrefs and the readers of the three board files
//   MapScene.cpp   the board's scene objects: build, read back, show, hide, mark, the figure
//   MapExport.cpp  the board file, landmark file and tracking configuration exports
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/Connection.h"
#include "board/Difficulty.h"
#include "board/DifficultySettings.h"
#include "board/Landmark.h"
#include "board/Marker.h"
#include "board/TextCells.h"
#include "board/Transportation.h"
#include "board/Waypoint.h"
#include "localisation/Loka.h"
#include "platform/engine/Component.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Result.h"
#include "platform/engine/SceneObject.h"

class BoardTables;

class Map : public engine::Component {
    ENGINE_COMPONENT(Map)
public:
    // The one Map of the loaded scene, found on first use; null when the scene has none.
    static Map* instance();

    // ---- lookups: the first match in list order, or null ----

    // The waypoint with that ID; logs "Could not find Wp<ID>" when there is none.
    Waypoint* GetWaypoint(int32_t _ID);
    // The landmark with that ID, without a log entry when there is none.
    Landmark* GetLandMarkByID(int32_t _ID);
    // The marker with that ID, without a log entry when there is none.
    Marker* GetMarkerByCosID(int32_t _ID);
    // The ticket settings of a difficulty; logs "Settings for difficulty <name> Not found" when missing.
    DifficultySettings* GetDifficulty(Difficulty _D);

    // ---- import (the authoring command "Import"; also run at start when the board is empty) ----

    // Imports every file named in m_LoadFiles from "data/" + name, then links the connections to
    // their waypoints. Each problem (a missing file, a format error with file, line and cell) is
    // logged; the failure lists them all, one per line.
    engine::Result<> LoadPrefs();
    // The program's import at start: LoadPrefs, then the board check that `nyxor-author import`
    // runs (BoardCheck), its errors and warnings logged as the tool lists them. The board goes
    // on with what read: a location defined twice keeps its first row, a link to no location is
    // dropped, a map size that is not a whole number above 0 keeps the one it had (the default
    // sizes when it had none). False when the
    // check found an error.
    bool ImportChecked();
    // Cuts the lines of one file into rows of cells at `separator`, the header line left out.
    static TextRows SepearteValues(const std::vector<std::string>& FileLines, char separator);
    // Clears the waypoints and connections and imports every board row; stops at the first
    // format error, keeping the rows before it. `_File` names the file in the message.
    engine::Result<> LoadMapLines(const TextRows& _AllCells, const std::string& _File = "data/SpielPlanHM");
    // Imports one board row; a row whose ID or checkpoint cell does not read is skipped (ok).
    // A failure names the cell (1-based) and what is wrong with it.
    engine::Result<> LoadMapLine(const TextRow& _LineCells);
    // Imports every landmark row, keeping landmarks that the file does not list; stops at the first
    // format error.
    engine::Result<> LoadLandmarks(const TextRows& _AllCells, const std::string& _File = "data/Landmarks");
    // Imports one landmark row: adds or renames the landmark and sets its position when it reads.
    engine::Result<> LoadLandmark(const TextRow& _LineCells);
    // Sets the measured size from the first row and the final size from the second; a size that
    // does not read as whole numbers above 0 leaves it and the ones after it unchanged.
    void LoadMapScales(const TextRows& _AllCells);

    // ---- board scene objects ----

    // The scene position, relative to m_goScene, of a board position.
    engine::Vector3 BoardToScene(engine::Vector2 board) const;
    // The board position of a world position (the inverse mapping, read back by ReadPositionFromScene).
    engine::Vector2 SceneToBoard(engine::Vector3 world) const;
    // Switches every location point's renderer off with the normal look and deactivates it.
    void HideLocationPoints();
    // Activates the location point of that waypoint and switches its renderer on.
    void ShowLocationPoint(int32_t _LocationPoint);
    // Puts the ring on that waypoint's location point and gives it the marked look; -1 clears.
    void MarkLocationPoint(int32_t _LocationPoint);
    // Activates (true) or deactivates (false) every landmark's object.
    void ShowHideLandmarks(bool _Status);
    // Shows the fugitive's figure on his current location (GameData::m_iCurrentNyxorPos).
    void PlaceNyxorOnScene();
    // Shows the figure on the location with that ID, making the figure when there is none.
    void PlaceNyxorOnScene(int32_t _WaypointID);
    // Destroys the figure; the next placement makes a new one.
    void HideNyxor();
    // The authoring command "CreateScene": builds "SceneGen" with the landmark models and the
    // location points "WP" + ID, replacing any earlier root.
    void CreateSceneObject();
    // Tells the board picture's renderer (the largest plane of the scene) where its location
    // discs are printed, so that the front end turns their numbers to the camera and keeps light
    // off them.
    void MarkNumbersOnBoard() const;
    // The authoring command "ReadPosFromScene": reads moved objects' positions back into the board.
    void ReadPositionFromScene();
    // The location point now marked, or null.
    engine::SceneObject* MarkedLocationPoint() const { return m_goMarkedLocationPoint.get(); }

    // ---- exports (authoring commands) ----

    // The board file text of "SaveCSV": header, then one nine-cell row per waypoint.
    std::string SpielplanText() const;
    // "SaveCSV": writes the board file to `_File`, replacing it.
    engine::Result<> CreateSpielplanSv(const std::filesystem::path& _File) const;
    // The landmark file text of "SaveLandMArkCsv".
    std::string LandmarkCsvText() const;
    // "SaveLandMArkCsv": writes the landmark file to `_File`, replacing it.
    engine::Result<> CreateLandmarkCsv(const std::filesystem::path& _File) const;
    // The tracking configuration text of "CreateXML".
    std::string TrackingXmlText() const;
    // "CreateXML": writes the tracking configuration to `_File`, then rebuilds the marker objects.
    engine::Result<> CreateXML(const std::filesystem::path& _File);
    // Replaces the marker scene objects: one "Marker" + ID per marker with a sign under it.
    void CreateMarker();

    // ---- callbacks ----

    // Imports the board when the scene holds none, builds its objects, hides the location points.
    void Awake() override;
    // Lists the fields under their names, for scene files.
    void Reflect(engine::Reflector& r) override;
    // The authoring commands, by name.
    const engine::MethodTable* Methods() const override;

    // ---- board, kept with the scene ----
    std::vector<std::shared_ptr<Waypoint>> m_Waypoints;      // board order (the board file's rows)
    std::vector<std::shared_ptr<Connection>> m_Connections;  // in the order each pair was first seen
    std::vector<std::shared_ptr<Landmark>> m_Landmarks;
    std::vector<std::shared_ptr<Marker>> m_Marker;
    std::vector<std::shared_ptr<DifficultySettings>> m_DifficultySettings;  // one per difficulty
    // The sizes a board takes when neither its map-size file nor the scene gives one (the shipped board's).
    static constexpr engine::Vector2 kDefaultMeasureMapSize{4000, 3000};
    static constexpr engine::Vector2 kDefaultFinalMapSize{100, 75};
    engine::Vector2 m_v2MeasureMapSize;  // board size in board coordinates
    engine::Vector2 m_v2FinalMapSize;    // board size in scene units

    // ---- presentation, kept with the scene ----
    engine::Template m_goOrtungBeaconPrefab;                      // the location-fix beacon
    engine::Template m_goNyxorPrefab;                             // the fugitive's figure
    engine::Ref<engine::SceneObject> m_goNyxorInstance;           // the figure now shown, if any
    engine::Template m_goLocationMarkerPrefab;                    // the ring over a marked point
    engine::Ref<engine::SceneObject> m_goLocationMarkerInstance;  // the one ring, made on first use
    engine::Material m_Ortspunkt_Material;                        // look of a location point
    engine::Material m_Ortspunkt_MarkedMaterial;                  // look of the marked one
    engine::Ref<engine::SceneObject> m_goScene;                   // root of the generated board
    std::vector<engine::Ref<engine::SceneObject>> m_goMarker;     // made by CreateMarker
    engine::Template m_goWaypointPrefab;                          // a location point
    engine::Template m_goMarkerSignPrefab;                        // the sign on a marker object
    engine::Vector2 m_v2TrackerScale;                             // extra scale, board to scene
    std::string m_sSimilarityThreshold = "0.8";                   // written into the tracking export
    std::vector<std::string> m_LoadFiles = {"SpielPlanHM"};       // what LoadPrefs reads, in order

    // ---- localisation (the table and the language; MapLocalisation.cpp) ----

    // The authoring command "ImportLoka": imports "data/Loka"; every problem is logged.
    void ImportLoka();
    // Cuts a localisation text into rows at ";" and imports every row (LoadLokas). The failure
    // lists each short row and each empty key with `_File`, line and cell, one per line; the
    // table holds every row even then.
    engine::Result<> ImportLoka(const std::string& _Text, const std::string& _File = "data/Loka");
    // Clears the table and imports every row in file order.
    void LoadLokas(const TextRows& _AllCells);
    // Appends one row: cell 0 is the key, the remaining cells its texts in language order.
    void LoadLoka(const TextRow& _LineCells);
    // Each short row and empty key of the cut rows, as "FILE, line N, cell C: what", one per line.
    static engine::Result<> CheckLokaRows(const TextRows& _AllCells, const std::string& _File);
    // The first row's text for `_ID` in the active language; `_ID` itself when no row has that
    // key or the row has no text in that language.
    std::string GetText(const std::string& _ID) const;
    // Resolves a text that may be a key with parameters ("$_Key//v0;v1;"); a text that does not
    // begin with "$" comes back unchanged.
    std::string LocaThis(const std::string& _sValue) const;
    // The authoring command "Lokalize": stores the active language (reloading the scene when
    // another one was stored) and has every active label translate its key again.
    void LokalizeAllLabels();

    std::vector<Loka> m_Loka;                                  // the table, in file order
    Loka::Language activeLanguage = Loka::Language::German;    // the language of every lookup
    bool setStartLanguage = true;   // at creation: take the stored or device language, relabel
    bool delete_ = false;           // "delete": at creation, erase every stored setting

    // The rules' tables of this board (taxi distances, moves; rules/WayCalc), made on first use
    // and dropped by an import. Code that changes a connection's kinds or ends in place calls
    // BoardChanged; added or removed locations and links are noticed on their own.
    std::shared_ptr<BoardTables> m_BoardTables;
    void BoardChanged() { m_BoardTables.reset(); }

private:
    void StartLocalisation();
    void ReflectLocalisation(engine::Reflector& r);
    void AddConnection(std::shared_ptr<Connection> _C);
    void LinkConnections();
    engine::Result<> ImportFile(const std::string& name);
    void ApplyLook(engine::SceneObject& point, const engine::Material& look) const;
    engine::Vector2 MapRatio() const;

    engine::Ref<engine::SceneObject> m_goMarkedLocationPoint;
    // The index of m_Connections by (from, to), for AddConnection, and the list's size it covers.
    std::unordered_map<uint64_t, size_t> connectionIndex_;
    size_t indexedCount_ = 0;
};
