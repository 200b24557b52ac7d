// What the first report after a start would pay once, done before the
// server makes its first object: the warm heap made, the store opened and kept for the
// reports, and its map filled with the pages the system already holds in
// its file cache; a few stores of each mode are opened, as a report opens
// them.
#pragma once

void AqueceServidor();
