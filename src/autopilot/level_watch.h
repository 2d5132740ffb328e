// What the autopilot sees of a level run, read each frame as a player reads the screen: the air
// bar, the panels, the coins and kills, the diver. It adds up what the run's report tells: the
// air used, the tanks taken, when the level was decided and how it ended.
#pragma once

#include <optional>
#include <string>

namespace deepreef {

class HeadlessSession;
class SceneObject;

enum class LevelKind { TreasureHunt, Hunting };

// How a run ended, as the report names it.
struct LevelEnding {
    bool won = false;
    std::string name;  // "complete", "out of air", "time up", "caught", "unfinished"
};

class LevelWatch {
public:
    LevelWatch(HeadlessSession& session, LevelKind kind);

    // Reads this frame's state; call once after every frame from Play on.
    void Observe();
    // The ending once a complete or fail panel shows.
    [[nodiscard]] std::optional<LevelEnding> Ending() const;
    // Marks the frame the Play control was used: time counts from there.
    void MarkPlay();

    // Seconds from Play until the level was decided (the chest reached, the last kill, the air
    // or time run out, the diver caught), or until now while undecided.
    [[nodiscard]] double playTime() const;
    [[nodiscard]] double airUsed() const { return airUsed_; }  // in tanks
    [[nodiscard]] int tanksTaken() const { return tanksTaken_; }
    [[nodiscard]] float air() const { return air_; }
    // The hunting diver's shots and the pellets that landed.
    [[nodiscard]] int shots() const { return shots_; }
    [[nodiscard]] int hits() const { return hits_; }
    [[nodiscard]] bool playing() const;
    // The diver (the active object tagged "Player"), or null once a creature took it.
    [[nodiscard]] SceneObject* diver() const;
    // Game time at the end of the frame last run: when inputs given now take effect.
    [[nodiscard]] double Now() const;

private:
    void Decide(double at, std::string cause);

    HeadlessSession& session_;
    LevelKind kind_;
    std::optional<double> playedAt_;
    std::optional<double> decidedAt_;
    std::string cause_;
    float air_ = 1;
    double airUsed_ = 0;
    int tanksTaken_ = 0;
    int coins_ = 0;
    int shots_ = 0;
    int hits_ = 0;
    bool diverSeen_ = false;
};

}  // namespace deepreef
