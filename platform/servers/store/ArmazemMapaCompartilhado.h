// One map of a store file for all the process's connections to it. SQLite
// maps the file once per connection: a report holds several, reports made
// at once hold more, and every new map pays a page fault for each page it
// reads the first time, though the pages are already in the system's file
// cache. Here connections read through one map per file, kept while any
// connection to it is open; a connection drops it when SQLite tells it the
// file changed, and takes the one of the file's current size the next time.
// Connections without a map size (mmap_size 0) read as before.
//
//   RegistraMapaCompartilhado();        // once, before the first store opens
//   ...
//   PreencheMapa(armazem.Db(), maximo);  // maps in the file's pages
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <stop_token>

class SqliteDb;

// Makes it the process's default way of opening files (the system's, with
// the map shared). Safe to call more than once.
void RegistraMapaCompartilhado();

// Maps in and reads once the pages of the store's file, up to `maximo`
// bytes from its start, those in the system's file cache first, then the
// others from the disk, so the reports that follow fault on none of them
// and wait for no read of the file; stops at
// `prazo` or once `parada` is asked to stop, the rest left to the reads;
// while `emPausa` answers true it waits (the time still counting), so that
// the fill does not slow down what goes on meanwhile (it is asked from the
// fill's several threads at once).
// Answers the bytes filled (0 when the connection reads without a map).
std::size_t PreencheMapa(const SqliteDb& db, std::size_t maximo,
                         std::chrono::steady_clock::time_point prazo = std::chrono::steady_clock::time_point::max(),
                         std::stop_token parada = {}, std::function<bool()> emPausa = {});
