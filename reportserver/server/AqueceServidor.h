// What the first report after a start would pay once: the warm heap made
// and the store opened and kept for the reports, a few stores of each mode
// as a report opens them, and the store's map filled with its pages (those
// not in the system's file cache read from the disk), done before the
// server makes its first object; of a store too large to fill in that time, the rest on a
// thread of its own while no report runs (they fault in what it has not
// reached yet).
//
//   const MapaEmPreenchimento preenchimento = AqueceServidor();
//   ...  // objects made, reports run; the fill ends by itself
//   // the fill stops when `preenchimento` goes
#pragma once

#include <thread>
#include <utility>

// The thread filling the map (none when there is no store); going, it asks
// the fill to stop and waits for it.
class MapaEmPreenchimento {
 public:
  MapaEmPreenchimento() = default;
  explicit MapaEmPreenchimento(std::jthread linha) : linha_(std::move(linha)) {}

 private:
  std::jthread linha_;
};

[[nodiscard]] MapaEmPreenchimento AqueceServidor();
