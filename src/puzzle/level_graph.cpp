/*
 * Flattens a level's grid into per-cell neighbour tables and moves positions across them.
 * BuildGraph settles bounds and openness once, so a walker only tests for -1; remembering the
 * cells already entered is left to the caller. StartOf and Arrive pass positions by value, which
 * lets a search back out of a move by keeping its old copy.
 */
#include "puzzle/level_graph.h"

Graph BuildGraph(const LevelData& level) {
  const int columns = level.CellColumns(), rows = level.CellRows();
  Graph graph;
  graph.next.assign(static_cast<std::size_t>(columns) * rows,
                    std::array<int, kWays>{-1, -1, -1, -1});
  graph.kind.assign(graph.next.size(), kNoKind);
  graph.start = 2 * level.startColumn * rows + 2 * level.startRow;
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      const int cell = x * rows + y;
      if (IsDiamondCell(x, y)) graph.kind[cell] = level.Kind(x / 2, y / 2);
      const bool open = level.Cell(x, y) == Open;
      // The start counts even when its own byte is not Open, because the path already stands on
      // it.
      if ((open || cell == graph.start) && graph.kind[cell] >= 0 && graph.kind[cell] != EmptyNode)
        ++graph.realDiamonds;
      for (int d = 0; d < kWays; ++d) {
        const int nx = x + kDirections[d].dx, ny = y + kDirections[d].dy;
        if (nx >= 0 && ny >= 0 && nx < columns && ny < rows && level.Cell(nx, ny) == Open)
          graph.next[cell][d] = nx * rows + ny;
      }
    }
  }
  return graph;
}

Position StartOf(const Graph& graph) { return {graph.start, {graph.kind[graph.start], 1, 0}}; }

Position Arrive(const Graph& graph, Position position, int cell) {
  position.head = cell;
  const int kind = graph.kind[cell];
  if (kind != kNoKind) position.picks = Arrive(position.picks, kind);
  return position;
}
