/*
 * Turns the figures of the study into text and judges them against the limits. PrintTable writes
 * to the stream it is given, while the other functions return lines and leave it to the caller to
 * print them and choose the exit code. Shares stay between 0 and 1 throughout and become
 * percentages as they are printed. Comparisons between levels go by position in the list, so the
 * figures must come in playing order, with the chapter marks at the same indices.
 */
#include "report.h"

#include <cmath>
#include <cstdio>

namespace balance {
namespace {

// Compared with level ids, both ends included: levels up to 8, then 9 to 30.
constexpr int kLastGuessFreeLevel = 8, kLastCarefulLevel = 30;
// The first two are shares, the last is in percentage points. The messages in BrokenLimits spell
// out 25 %, 30 % and 20 as text, so a new value here needs new wording there.
constexpr double kMostFillWins = 0.30, kMostFirstGuessLoses = 0.25, kLargestStep = 20;
// Indexed by a level's deduction minus 1, in the same order as the stops and canLose arrays.
constexpr const char* kModelNames[] = {"one cat at a time", "the subset rule", "one step of \"what if\""};

// One decimal and no percent sign: 0.985 becomes 98.5. The limits test the unrounded share, so
// 0.98996 prints as 99.0 and still counts as below 0.99.
std::string Percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", share * 100);
    return text;
}

std::string Kinds(const Config::LevelDef& level) {
    std::string out;
    for (int kind : game::OfferedKinds(level)) out += (out.empty() ? "" : " ") + std::to_string(kind);
    return out;
}

// The picker's picture draws come first, so equal layouts also need as many kinds offered.
bool SameLayout(const Config::LevelDef& a, const Config::LevelDef& b) {
    // Just the number of kinds is compared, not which ones they are. The probabilities must be
    // exactly equal; a tiny difference makes two layouts.
    return game::OfferedKinds(a).size() == game::OfferedKinds(b).size() && a.heng == b.heng &&
           a.shu == b.shu && a.ballProbability == b.ballProbability && a.catProbability == b.catProbability &&
           a.emptyProbability == b.emptyProbability && a.nullProbability == b.nullProbability;
}

// Asked after SameLayout has passed, so it settles only whether the balls match as well.
bool SameBalls(const Config::LevelDef& a, const Config::LevelDef& b) {
    return a.ball1Probability == b.ball1Probability && a.ball2Probability == b.ball2Probability &&
           a.ball3Probability == b.ball3Probability && a.ballDProbability == b.ballDProbability;
}

}  // namespace

// Needs a chapters entry for each figure. A chapter line is printed ahead of the level that starts
// it.
void PrintTable(std::ostream& out, const std::vector<LevelFigures>& figures,
                const std::vector<bool>& chapters) {
    out << "models: 1 one cat at a time, 2 + the subset rule, 3 + one step of \"what if\"; every line of\n"
           "play explored. stopN%: stops before a win (must choose, every choice keeps a win);\n"
           "loseN%: a choice can lose on some line. first%: the careful (2) player's first guess can\n"
           "lose. win1%: the one-cat player's win per attempt, choosing evenly where it stops.\n";
    char line[400];
    // The widths here and in the row format below must change together, or the headings slide off
    // their columns. snprintf cuts a longer line at the buffer instead of writing past it.
    std::snprintf(line, sizeof line,
                  "%-5s %-5s %-9s %6s %6s %6s %6s %9s %6s %5s %4s %6s %6s %6s %6s %6s %6s %6s %6s %6s %5s\n",
                  "level", "size", "kinds", "win%", "nocat%", "misl%", "drops", "nodes", "uniq%", "coins",
                  "rule", "stop1%", "lose1%", "stop2%", "lose2%", "stop3%", "lose3%", "first%", "win1%",
                  "fill%", "draws");
    out << "  " << line;
    int chapter = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const LevelFigures& f = figures[i];
        if (chapters[i]) out << "chapter " << ++chapter << '\n';
        const std::string size = std::to_string(f.level.heng) + "x" + std::to_string(f.level.shu);
        // This and the next two remarks stay empty at a count of zero, so they appear at the end
        // of the row just where something was cut short or kept.
        const std::string cut = f.capped ? " (" + std::to_string(f.capped) + " searches cut short)" : "";
        const std::string lines = f.cutShort ? " (" + std::to_string(f.cutShort) + " plays cut short)" : "";
        const std::string kept = f.kept ? " (" + std::to_string(f.kept) + " boards kept unfair)" : "";
        // Each Percent call returns its own string, and these temporaries live until the whole
        // call ends, so the pointers from c_str stay valid while the row is formatted. Drops and
        // nodes are plain numbers and skip Percent.
        std::snprintf(line, sizeof line,
                      "%-5d %-5s %-9s %6s %6s %6s %6.1f %9.0f %6s %5d %4d %6s %6s %6s %6s %6s %6s %6s %6s "
                      "%6s %5.1f%s%s%s\n",
                      f.level.id, size.c_str(), Kinds(f.level).c_str(), Percent(f.winnable).c_str(),
                      Percent(f.noCat).c_str(), Percent(f.misleading).c_str(), f.drops, f.nodes,
                      Percent(f.unique).c_str(), f.level.getGold, f.level.deduction,
                      Percent(f.stops[0]).c_str(), Percent(f.canLose[0]).c_str(), Percent(f.stops[1]).c_str(),
                      Percent(f.canLose[1]).c_str(), Percent(f.stops[2]).c_str(),
                      Percent(f.canLose[2]).c_str(), Percent(f.firstGuess).c_str(),
                      Percent(f.oneCatWins).c_str(), Percent(f.fillWins).c_str(), f.draws, cut.c_str(),
                      lines.c_str(), kept.c_str());
        out << "  " << line;
    }
    const Step step = LargestStep(figures);
    char largest[160];
    std::snprintf(largest, sizeof largest,
                  "largest step of the one-cat player's win per attempt: %.1f points, levels %d to %d\n",
                  step.points, step.from, step.to);
    out << largest;
}

// Tests each pair once, the earlier level first. Three levels with one layout therefore give three
// notes: first and second, first and third, second and third.
std::vector<std::string> AlikeLevels(const std::vector<LevelFigures>& figures) {
    std::vector<std::string> notes;
    for (std::size_t i = 0; i < figures.size(); ++i)
        for (std::size_t j = i + 1; j < figures.size(); ++j) {
            const Config::LevelDef &a = figures[i].level, &b = figures[j].level;
            if (!SameLayout(a, b)) continue;
            notes.push_back("levels " + std::to_string(a.id) + " and " + std::to_string(b.id) +
                            (SameBalls(a, b) ? " draw the same boards" : " draw the same layouts"));
        }
    return notes;
}

std::vector<std::string> FallingLevels(const std::vector<LevelFigures>& figures,
                                       const std::vector<bool>& chapters) {
    std::vector<std::string> notes;
    // Starts at the second level, as the first has none before it. A chapter's opening level may
    // search less without a note, and an equal figure is not a fall: 55 nodes then 40 inside a
    // chapter is noted, 55 then 55 is not.
    for (std::size_t i = 1; i < figures.size(); ++i)
        if (!chapters[i] && figures[i].nodes < figures[i - 1].nodes)
            notes.push_back("level " + std::to_string(figures[i].level.id) + " searches less than level " +
                            std::to_string(figures[i - 1].level.id) + " in its chapter");
    return notes;
}

// One level can add several lines. The limits on single levels come first, then those between
// neighbours; an empty result means that no limit is broken.
std::vector<std::string> BrokenLimits(const std::vector<LevelFigures>& figures) {
    std::vector<std::string> broken;
    for (const LevelFigures& f : figures) {
        const std::string level = "level " + std::to_string(f.level.id) + ": ";
        // Exactly 99 % passes. Of 200 boards, 197 winnable ones are 98.5 % and break the limit.
        if (f.winnable < 0.99)
            broken.push_back(level + "winnable with its offered kinds on " + Percent(f.winnable) +
                             " % of boards (at least 99 %)");
        // With 200 boards one without a cat is 0.5 % and passes, while two are 1 % and do not.
        if (f.noCat > 0.005)
            broken.push_back(level + "no cat shown on " + Percent(f.noCat) + " % of boards (at most 0.5 %)");
        // No tolerance: a single misleading board is enough.
        if (f.misleading > 0)
            broken.push_back(level + "the board as shown misleads on " + Percent(f.misleading) +
                             " % of boards (none allowed)");
        // Fairness on every line: the level's own model and the strong player never meet a choice
        // that can lose, the careful one never before kind 2 and rarely up to the special ball.
        if (const int own = f.level.deduction; own >= 1 && own <= 3 && f.canLose[own - 1] > 0)
            broken.push_back(level + "a choice can lose on some line for its own model (" +
                             kModelNames[own - 1] + ") on " + Percent(f.canLose[own - 1]) +
                             " % of boards (none allowed)");
        // Applies whatever the level's own model is. Where that model is 3, the same share also
        // breaks the check above, and the level gets two lines.
        if (f.canLose[2] > 0)
            broken.push_back(level + "a choice can lose on some line for one step of \"what if\" on " +
                             Percent(f.canLose[2]) + " % of boards (none allowed)");
        // The cap by level id: level 5 gets 0, level 20 gets 0.10 and level 31 gets 1, which a
        // share cannot exceed, so the check no longer applies there.
        const double carefulCap = f.level.id <= kLastGuessFreeLevel ? 0
                                  : f.level.id <= kLastCarefulLevel ? 0.10
                                                                    : 1;
        if (f.canLose[1] > carefulCap)
            broken.push_back(level + "a choice can lose on some line for the subset rule on " +
                             Percent(f.canLose[1]) + " % of boards (at most " + Percent(carefulCap) + " %)");
        if (f.firstGuess > kMostFirstGuessLoses)
            broken.push_back(level + "the careful player's first guess can lose on " + Percent(f.firstGuess) +
                             " % of boards (at most 25 %)");
        // Level 1 is exempt, so one kind everywhere may win there as often as it likes.
        if (f.level.id >= 2 && f.fillWins > kMostFillWins)
            broken.push_back(level + "one kind in every slot wins " + Percent(f.fillWins) +
                             " % of boards (at most 30 %)");
    }
    // Neighbours in the list, across chapter borders too, unlike FallingLevels. The absolute value
    // counts rises and falls alike: a win share going from 0.42 to 0.65 moves 23 points and is
    // reported, while 0.42 to 0.60 moves 18 and passes.
    for (std::size_t i = 1; i < figures.size(); ++i) {
        const double points = std::abs(figures[i].oneCatWins - figures[i - 1].oneCatWins) * 100;
        if (points <= kLargestStep) continue;
        char text[160];
        std::snprintf(text, sizeof text,
                      "levels %d and %d: the one-cat player's win per attempt moves %.1f points (at most 20)",
                      figures[i - 1].level.id, figures[i].level.id, points);
        broken.push_back(text);
    }
    return broken;
}

}  // namespace balance
