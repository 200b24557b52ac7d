// The texts of one address label: fields 1 to 28 of a label layout, built
// from the working register, the two related registers and the register's
// complement; and how the working register is filled from an address
// record or from a branch.
//
//   DadosEtiqueta dados{};
//   dados.trabalho = cadastro;
//   const CamposEtiqueta campos = MontaCamposEtiqueta(dados);
//   cliente.SetCampo(18, campos[18 - 1].c_str());   // the name
#pragma once

#include <array>
#include <string>

#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosCadastro.h"
#include "servers/interfaces/RegistrosFilial.h"

constexpr int CAMPOS_POR_ETIQUETA = 28;
// Fields 1 to 24 give the labels per page; 25 to 28 are the complement's.
constexpr int CAMPOS_CONTADOS = 24;

using CamposEtiqueta = std::array<std::string, CAMPOS_POR_ETIQUETA>;

struct DadosEtiqueta {
  QVCFRT trabalho;
  QVCFRT relacionado1;
  QVCFRT relacionado2;
  REG_CFRT_COMPLEMENTO complemento;
};

CamposEtiqueta MontaCamposEtiqueta(const DadosEtiqueta& dados);

// The street of an address record (empty: the register keeps its own).
std::string LogradouroDoEndereco(const REG_CFRT_COMPLEMENTO_ENDERECO& endereco);
// Replaces the address fields of the register by those of the record.
void AplicaEndereco(const REG_CFRT_COMPLEMENTO_ENDERECO& endereco, QVCFRT& registro);
// Fills the register with the branch's name, address and document and the
// branch text of the branch server.
void PreencheDaFilial(const REG_FILIAL& filial, const REG_TEXTO_FILIAL& texto, QVCFRT& registro);
