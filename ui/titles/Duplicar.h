// CDuplicar: multiplies one receivable or payable title ("Multiplicar
// Lançamento"). Duplica asks how through the multiply dialog, checks the
// answers against the title, the branch's open period, the limit month and
// the accounting rules, and hands back N copies per customer/supplier:
// issue and due dates moved by the chosen intervals, document numbers told
// apart, values varied, optionally as forecasts. It writes nothing to a
// server; the host stores the copies.
//
//   CDuplicar duplicar;
//   duplicar.Inicializa(empresa, usuario, sessao, 0, CDlgDuplicar::TIPO_RECEBER);
//   WORD quantidade = 0;
//   tagREG_RECPAGPS* copias = nullptr;
//   if (duplicar.Duplica(titulo, mesLimite, periodo, integracao, mestre, quantidade, &copias) == 0 && copias) {
//     ... store quantidade copies ...
//     delete[] copias;
//   }
#pragma once

#include <cstdint>
#include <vector>

#include "mfc/CString.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "ui/titles/DadosDuplicacao.h"

class CDuplicar {
public:
  static constexpr const char* FONTE = "Duplicar";
  static constexpr DWORD SEVERIDADE_INTEGRACAO = 28;
  static constexpr DWORD ERRO_CRIACAO_INTEGRACAO = 254312;
  static constexpr DWORD ERRO_INICIALIZA_INTEGRACAO = 254321;
  static constexpr DWORD ERRO_SEGUNDA_INICIALIZACAO = 254347;
  static constexpr DWORD ERRO_LEITURA_GRADE = 254339;
  // A server failure while converting a copy's value in currency.
  static constexpr DWORD ERRO_CONVERSAO_MOEDA = 262153;
  static constexpr DWORD SEVERIDADE_CONVERSAO_MOEDA = 13;
  static constexpr int LINHA_CONVERSAO_MOEDA = 466;
  // Master record: 'S' makes an accounting grid mandatory.
  static constexpr std::size_t MESTRE_EXIGE_GRADE = 589;
  // Grid line kind of the invoice value.
  static constexpr BYTE LINHA_VALOR_NOTA = 7;

  CDuplicar() = default;
  virtual ~CDuplicar() = default;

  LONG Inicializa(const char* empresa, WORD usuario, LONG sessao, int ignorado, WORD tipo);

  // 1 when the user cancels; 0 otherwise. The outputs are written only when
  // copies were made: the count and a new array (delete[] by the caller).
  LONG Duplica(tagREG_RECPAGPS titulo, WORD mesLimite, REG_PERIODO_FILIAL periodo, int integracao,
               REG_MESTRE_RECPAGPS mestre, WORD& quantidade, tagREG_RECPAGPS** titulos);

  // The codes of the last call, in order.
  const std::vector<DWORD>& GetCodigos() const { return m_codigos; }

protected:
  // 'E' moves by the issue interval, 'V' by the due interval.
  WORD CalculaNovaData(char tipo, WORD data, DWORD n) const;
  // 0 (message 2163 shown) when the number cannot take the copies' suffix.
  int FazVerificacao(LONG diferenciar, DWORD vezes) const;
  // Appends the codes of a "code|code|" text to the code list.
  void FazListaSacadosCedentes(const CString& lista);
  // 1 when the title's accounting grid takes the invoice value.
  int ContabilizadoPeloValorNF(const tagREG_RECPAGPS& titulo) const;

private:
  // The refusal shown, or true when the answers can make the copies.
  bool Verifica(const tagREG_RECPAGPS& titulo, WORD mesLimite, const REG_PERIODO_FILIAL& periodo, int integracao,
                const REG_MESTRE_RECPAGPS& mestre) const;
  // The message (a missing quote) or error report (a server failure) of a
  // failed conversion of a copy's value in currency.
  void RecusaConversao(LONG status) const;
  void MontaListaCodigos(const CString& listaDialogo, const tagREG_RECPAGPS& titulo);
  // Dates, number and value of the copy j for the code at `posicao`.
  void PreparaCopia(tagREG_RECPAGPS& copia, const tagREG_RECPAGPS& anterior, DWORD posicao, DWORD j,
                    bool seisDigitos) const;

  tagREG_RECPAGPS m_titulo{};
  std::vector<DWORD> m_codigos;
  REG_DADOS_DUPLICACAO m_dados{};
  WORD m_tipo = 0;
  LONG m_sessao = 0;
  WORD m_usuario = 0;
  CString m_empresa;
};
