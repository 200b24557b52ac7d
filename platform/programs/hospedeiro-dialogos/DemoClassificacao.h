// The accounting classification panel as a host's editors use it for the
// gallery: an editor window of its own with two pages, the classification
// of a new payable title and of a new treasury entry, each panel set up,
// loaded and read back as the suite's editors do (Inicializa, SetDados,
// GetDados), with a scripted user typing the lines and walking the pages
// with Tab. The host keeps what GetDados handed back as the server keeps
// it (the classification text), reopens the title as stored and reads it
// back; beside the pictures it writes both texts.
#pragma once

#include "ContextoDemo.h"

// true when both documents were accepted and the stored title's lines came
// back from its text byte for byte.
bool DemoClassificacao(const ContextoDemo& contexto);
