// Where the user's preferences live in the host application's profile:
// the 24-byte record (section "Preferencias", value "Usuario") and the four
// treasury options the treasury page keeps as integers beside it.
//
//   OpcoesTesouraria opcoes = LeOpcoesTesouraria();
//   opcoes.verificaSaldo = 1;
//   GravaOpcoesTesouraria(opcoes);
#pragma once

#include "ui/treasury/RegistroPreferencias.h"

inline constexpr const char* SECAO_PREFERENCIAS = "Preferencias";

struct OpcoesTesouraria {
  int verificaSaldo = 0;      // "Verifica_Saldo"
  int retencoesAdto = 0;      // "Retencoes_Adto"
  int confirmaAlteracao = 1;  // "Confirma_Alteracao"
  int limpaCampos = 0;        // "Limpar_Campos"
};

// Each value, or its default where it is absent.
OpcoesTesouraria LeOpcoesTesouraria();
void GravaOpcoesTesouraria(const OpcoesTesouraria& opcoes);

// What the profile holds for the record.
struct RegistroGuardado {
  bool presente = false;      // a value exists
  bool tamanhoCerto = false;  // of exactly 24 bytes
  REG_ZR_PREFERENCIAS registro{};
};
RegistroGuardado LeRegistroPreferencias();
// false when the profile refuses it.
bool GravaRegistroPreferencias(const REG_ZR_PREFERENCIAS& registro);
