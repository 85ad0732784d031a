/*
 * Turns a level's cells into tables of open neighbours and kinds, then follows the picks along a
 * path through them. BuildGraph fills the tables once; StartOf takes the first Position from them,
 * and Arrive returns an updated copy for each cell entered. Neither remembers used cells, so the
 * caller must not enter one twice.
 */
#include "level_graph.h"

#include "puzzle/level_file.h"

Graph BuildGraph(const LevelData& level) {
  const int columns = level.CellColumns(), rows = level.CellRows();
  Graph graph;
  graph.next.assign(static_cast<std::size_t>(columns) * rows, {-1, -1, -1, -1});
  graph.kind.assign(graph.next.size(), kNoKind);
  graph.start = 2 * level.startColumn * rows + 2 * level.startRow;
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < rows; ++y) {
      const int cell = x * rows + y;
      if (x % 2 == 0 && y % 2 == 0) graph.kind[cell] = level.Kind(x / 2, y / 2);
      const bool open = level.Cell(x, y) == Open;
      if ((open || cell == graph.start) && graph.kind[cell] >= 0 && graph.kind[cell] != EmptyNode)
        ++graph.realDiamonds;
      for (int d = 0; d < 4; ++d) {
        const int nx = x + kDx[d], ny = y + kDy[d];
        if (nx >= 0 && ny >= 0 && nx < columns && ny < rows && level.Cell(nx, ny) == Open)
          graph.next[cell][d] = nx * rows + ny;
      }
    }
  }
  return graph;
}

Position StartOf(const Graph& graph) { return {graph.start, graph.kind[graph.start], 1, 0}; }

Position Arrive(const Graph& graph, Position position, int cell) {
  position.head = cell;
  const int kind = graph.kind[cell];
  if (kind == kNoKind) return position;
  if (kind == position.pickKind) {
    // The third pick resets the count but keeps the kind, so a fourth equal diamond counts as 1
    // towards the next triple.
    if (++position.pickCount == 3) {
      position.pickCount = 0;
      ++position.tripleCount;
    }
  } else if (kind != EmptyNode) {
    position.pickKind = kind;
    position.pickCount = 1;
  }
  return position;
}
