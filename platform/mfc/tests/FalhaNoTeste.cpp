// Linked into every test program: what a scripted user could not do (a
// dialog without a script, a box or menu with no answer queued) fails the
// test that was running.
#include <gtest/gtest.h>

void FalhaNoTesteEmCurso(const char* descricao) { ADD_FAILURE() << "scripted user: " << descricao; }
