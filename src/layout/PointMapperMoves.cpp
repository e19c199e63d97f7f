// Moves of points between quadrant lists, and the fixed table of moves that
// tunes the labels of particular protocols.

#include "PointMapper.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using ListMember = PointInfoList QuadrantLists::*;

// One source list and one destination list, held as member pointers so the same route can be
// applied to whichever QuadrantLists object movePoint is given.
struct Route
{
    ListMember from;
    ListMember to;
};

// A recorded id has been moved and not released since; it blocks any further move of that point.
bool isRecorded(const MovedPointIDs &movedPointIDs, qint64 id)
{
    return std::find(movedPointIDs.begin(), movedPointIDs.end(), id) != movedPointIDs.end();
}

// Moves the first point with the id found along the routes, in their order,
// to the end of the route's destination, and records the id.
bool movePoint(MovedPointIDs &movedPointIDs, qint64 id, QuadrantLists &lists, std::initializer_list<Route> routes)
{
    // An id moves at most once until it is released, so an earlier row wins over a later one. For
    // protocol 22, a left-right move of point 147 makes the later top-to-bottom step for 147 do
    // nothing.
    if (isRecorded(movedPointIDs, id))
        return false;
    // The loop returns after the first hit. Without that, a point just moved from topLeft to
    // topRight would match the topRight route of swapLeftRight and go straight back.
    for (const Route &route : routes) {
        PointInfoList &from = lists.*route.from;
        // Only the first entry with this id is moved if the list holds several. Entries must not
        // be null, as the ID is read without a check.
        const auto found =
            std::find_if(from.begin(), from.end(), [id](const PointInfoRef &point) { return point->ID == id; });
        if (found == from.end())
            continue;
        // The reference is taken before the erase, which invalidates the iterator.
        PointInfoRef point = *found;
        from.erase(found);
        (lists.*route.to).push_back(std::move(point));
        movedPointIDs.push_back(id);
        return true;
    }
    // An id found in no source list is not recorded, so a later step can still move it.
    return false;
}

} // namespace

bool PointMapper::swapLeftRight(MovedPointIDs &movedPointIDs, qint64 id, QuadrantLists &lists)
{
    return movePoint(movedPointIDs, id, lists,
                     {{&QuadrantLists::topLeft, &QuadrantLists::topRight},
                      {&QuadrantLists::bottomLeft, &QuadrantLists::bottomRight},
                      {&QuadrantLists::topRight, &QuadrantLists::topLeft},
                      {&QuadrantLists::bottomRight, &QuadrantLists::bottomLeft}});
}

bool PointMapper::swapTopToBottom(MovedPointIDs &movedPointIDs, qint64 id, QuadrantLists &lists)
{
    // Only the top lists are searched, so a point already at the bottom stays put and its id
    // remains free for other steps.
    return movePoint(movedPointIDs, id, lists,
                     {{&QuadrantLists::topRight, &QuadrantLists::bottomRight},
                      {&QuadrantLists::topLeft, &QuadrantLists::bottomLeft}});
}

bool PointMapper::swapBottomToTop(MovedPointIDs &movedPointIDs, qint64 id, QuadrantLists &lists)
{
    return movePoint(movedPointIDs, id, lists,
                     {{&QuadrantLists::bottomRight, &QuadrantLists::topRight},
                      {&QuadrantLists::bottomLeft, &QuadrantLists::topLeft}});
}

// Lifts the block on an id without moving its point back. One erase is enough for ids recorded by
// movePoint, which never adds an id twice; an unrecorded id is ignored.
void PointMapper::releaseMovedID(MovedPointIDs &movedPointIDs, qint64 id)
{
    const auto found = std::find(movedPointIDs.begin(), movedPointIDs.end(), id);
    if (found != movedPointIDs.end())
        movedPointIDs.erase(found);
}

namespace {

// Each value needs a case in applyLabelAdjustments, whose switch has no default: a step without
// one would be skipped silently.
enum class Step { LeftRight, TopToBottom, BottomToTop, Release };

struct Move
{
    Step step;
    qint64 id;
};

enum class When {
    Always,
    ProtocolIs,    // protocolID is one of `protocols`
    ProtocolIsNot, // protocolID is none of `protocols`
    TwoOfPoints,   // at least two points carry one of `pointIDs`
};

// One condition with the moves it triggers. Protocols is read only for ProtocolIs and
// ProtocolIsNot, pointIDs only for TwoOfPoints, which is why other rows can leave the last field
// out.
struct Row
{
    When when;
    std::vector<qint64> protocols;
    // Order matters: for protocol 136, point 35 in topRight goes to bottomRight, is released, then
    // goes to bottomLeft. Without the release the second move would be refused.
    std::vector<Move> moves;
    std::vector<qint64> pointIDs = {};
};

constexpr Step LR = Step::LeftRight;
constexpr Step TB = Step::TopToBottom;
constexpr Step BT = Step::BottomToTop;
constexpr Step Rel = Step::Release;

// The rows run in this order, each step seeing what the step before left.
// Numbers are content ids: protocols in the conditions, points in the moves.
const Row adjustmentTable[] = {
    {When::TwoOfPoints, {}, {{LR, 223}, {LR, 125}}, {223, 81, 125}},
    {When::ProtocolIs, {139, 73}, {{LR, 123}, {LR, 253}}},
    {When::ProtocolIs, {86}, {{LR, 32}}},
    {When::ProtocolIs, {87}, {{LR, 85}, {LR, 247}}},
    {When::ProtocolIs, {158}, {{LR, 204}}},
    {When::ProtocolIs, {88}, {{LR, 287}, {TB, 72}}},
    {When::ProtocolIs, {5, 172}, {{LR, 85}}},
    {When::ProtocolIs, {22}, {{LR, 147}, {LR, 249}}},
    {When::ProtocolIs, {119}, {{LR, 147}, {LR, 249}}},
    {When::ProtocolIs, {36}, {{LR, 121}, {LR, 156}}},
    {When::ProtocolIs, {21}, {{LR, 147}}},
    {When::Always, {}, {{TB, 147}, {BT, 300}, {LR, 34}}},
    {When::ProtocolIsNot, {84}, {{LR, 235}}},
    {When::ProtocolIsNot, {87, 148, 88, 3, 5, 172, 86}, {{LR, 31}}},
    {When::Always, {}, {{LR, 273}}},
    {When::ProtocolIs, {100}, {{LR, 137}}},
    {When::ProtocolIs, {136}, {{TB, 123}, {TB, 35}, {Rel, 35}, {LR, 35}, {TB, 30}, {TB, 142}, {TB, 143}}},
    {When::ProtocolIs, {140, 3}, {{Rel, 31}, {LR, 31}, {Rel, 177}, {LR, 177}}},
    {When::ProtocolIs, {140}, {{BT, 95}}},
    {When::ProtocolIs, {156}, {{LR, 278}}},
    {When::ProtocolIs, {46}, {{TB, 72}}},
    {When::ProtocolIs, {50}, {{Rel, 34}, {Rel, 198}, {BT, 34}, {BT, 198}, {Rel, 34}, {LR, 34}}},
    {When::ProtocolIs, {52}, {{LR, 223}, {LR, 245}}},
    {When::ProtocolIs, {70}, {{LR, 102}}},
    {When::ProtocolIs, {84}, {{LR, 67}}},
    {When::ProtocolIs, {96}, {{LR, 121}}},
    {When::ProtocolIs, {105}, {{LR, 234}}},
    {When::ProtocolIs, {118}, {{LR, 106}, {LR, 204}}},
    {When::ProtocolIs, {145}, {{BT, 254}, {BT, 255}, {LR, 275}}},
    {When::ProtocolIs, {153}, {{TB, 192}, {LR, 204}, {Rel, 204}, {TB, 204}}},
};

bool contains(const std::vector<qint64> &values, qint64 value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool rowApplies(const Row &row, qint64 protocolID, const PointInfoList &points)
{
    switch (row.when) {
    case When::Always:
        return true;
    case When::ProtocolIs:
        return contains(row.protocols, protocolID);
    case When::ProtocolIsNot:
        return !contains(row.protocols, protocolID);
    case When::TwoOfPoints: {
        // Counts points, not distinct ids, so two points sharing one listed id also satisfy the
        // condition.
        const auto present = std::count_if(points.begin(), points.end(),
                                           [&row](const PointInfoRef &p) { return contains(row.pointIDs, p->ID); });
        return present >= 2;
    }
    }
    return false;
}

} // namespace

void PointMapper::applyLabelAdjustments(qint64 protocolID, const PointInfoList &points, QuadrantLists &lists,
                                        MovedPointIDs &movedPointIDs)
{
    // Conditions look at protocolID and the full point list rather than the quadrant lists, so
    // moves made by one row do not decide whether a later row applies. They can still block its
    // moves through movedPointIDs.
    for (const Row &row : adjustmentTable) {
        if (!rowApplies(row, protocolID, points))
            continue;
        for (const Move &move : row.moves) {
            // The results of the swaps are ignored: a point that is absent or already recorded
            // simply leaves the lists as they are, and the row carries on with its next step.
            switch (move.step) {
            case Step::LeftRight:
                swapLeftRight(movedPointIDs, move.id, lists);
                break;
            case Step::TopToBottom:
                swapTopToBottom(movedPointIDs, move.id, lists);
                break;
            case Step::BottomToTop:
                swapBottomToTop(movedPointIDs, move.id, lists);
                break;
            case Step::Release:
                releaseMovedID(movedPointIDs, move.id);
                break;
            }
        }
    }
}
