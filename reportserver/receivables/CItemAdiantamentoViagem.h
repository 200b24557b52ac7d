// CItemAdiantamentoViagem: what the travel advances report prints of one
// advance: the advance record, its treasury entries of kinds 1 (advance
// paid) and 4 (balance returned), the accounting lines of its entries of
// kinds 2 (further payment) and 3 (expenses), the texts of its entries and
// the core data object through which it reads the traveller's account and
// the vehicle. The holder owns the texts of its lines and entries.
//
//   CItemAdiantamentoViagem item(adiantamento);
//   item.SetDadosSarvo(&dadosSarvo);
//   item.SetLancamentoTipo1(lancamento, -1);                 // -1 appends
//   item.SetTexto(CItemAdiantamentoViagem::ChaveTexto(lancamento), texto);
//   CY total = item.GetTotalTipo1();
#pragma once

#include <map>
#include <vector>

#include "com/OleAuto.h"
#include "data/CDadosSarvo.h"
#include "mfc/CString.h"
#include "servers/interfaces/RegistrosPlano.h"
#include "servers/interfaces/RegistrosTesouraria.h"
#include "servers/interfaces/RegistrosVeiculo.h"
#include "win32/WinTypes.h"

// One accounting line of an entry: account, amount, history and its text.
struct REG_CONTABIL_VIAGEM {
  WORD iConta = 0;
  CY vValor{};
  WORD iHistorico = 0;
  CString texto;
};

class CItemAdiantamentoViagem {
 public:
  CItemAdiantamentoViagem() = default;
  explicit CItemAdiantamentoViagem(const REG_ADIANTAMENTO_VIAGEM& adiantamento) : m_adiantamento(adiantamento) {}
  // The record, the lists and the core data are copied; the texts are not:
  // each holder keeps its own.
  CItemAdiantamentoViagem(const CItemAdiantamentoViagem& outro) { *this = outro; }
  CItemAdiantamentoViagem& operator=(const CItemAdiantamentoViagem& outro);

  void SetDadosSarvo(CDadosSarvo* dadosSarvo) { m_pDadosSarvo = dadosSarvo; }
  void GetAdiantamento(REG_ADIANTAMENTO_VIAGEM* adiantamento) const { *adiantamento = m_adiantamento; }

  // Index -1 appends; any other index, below the count, overwrites.
  void SetLancamentoTipo1(const tagREG_TESOURARIAPS& lancamento, LONG indice);
  void SetLancamentoTipo4(const tagREG_TESOURARIAPS& lancamento, LONG indice);
  void SetContabilTipo2(const REG_CONTABIL_VIAGEM& linha, LONG indice);
  void SetContabilTipo3(const REG_CONTABIL_VIAGEM& linha, LONG indice);
  // Indexes below the count.
  void GetLancamentoTipo1(tagREG_TESOURARIAPS* lancamento, LONG indice) const;
  void GetLancamentoTipo4(tagREG_TESOURARIAPS* lancamento, LONG indice) const;
  void GetContabilTipo2(REG_CONTABIL_VIAGEM* linha, LONG indice) const;
  void GetContabilTipo3(REG_CONTABIL_VIAGEM* linha, LONG indice) const;
  // The same elements without a copy; null past the count.
  const tagREG_TESOURARIAPS* LancamentoTipo1(LONG indice) const { return ElementoNa(m_tipo1, indice); }
  const tagREG_TESOURARIAPS* LancamentoTipo4(LONG indice) const { return ElementoNa(m_tipo4, indice); }
  const REG_CONTABIL_VIAGEM* ContabilTipo2(LONG indice) const { return ElementoNa(m_tipo2, indice); }
  const REG_CONTABIL_VIAGEM* ContabilTipo3(LONG indice) const { return ElementoNa(m_tipo3, indice); }
  LONG GetQuantidadeTipo1() const { return static_cast<LONG>(m_tipo1.size()); }
  LONG GetQuantidadeTipo2() const { return static_cast<LONG>(m_tipo2.size()); }
  LONG GetQuantidadeTipo3() const { return static_cast<LONG>(m_tipo3.size()); }
  LONG GetQuantidadeTipo4() const { return static_cast<LONG>(m_tipo4.size()); }

  // The key of an entry's text: its number and its date, never two entries
  // with one key.
  static ULONGLONG ChaveTexto(const tagREG_TESOURARIAPS& lancamento);
  // Replaces an earlier text of the key.
  void SetTexto(ULONGLONG chave, const CString& texto) { m_textos[chave] = texto; }
  // 1 and the text when the key is present; 0 and `texto` untouched otherwise.
  BOOL GetTexto(ULONGLONG chave, CString& texto) const;
  // The text of the key without a copy; null when absent.
  const CString* Texto(ULONGLONG chave) const;

  CY GetTotalTipo1() const;
  CY GetTotalTipo2() const;
  CY GetTotalTipo3() const;
  CY GetTotalTipo4() const;

  // The traveller's account and the vehicle; zeroed when not read. Without
  // core data they throw the int -1 and -2.
  void GetConta(_RegContaPS* conta) const;
  void GetVeiculo(REG_VEICULO* veiculo) const;

 private:
  template <class Registro>
  static const Registro* ElementoNa(const std::vector<Registro>& lista, LONG indice)
  {
    return indice >= 0 && static_cast<std::size_t>(indice) < lista.size() ? &lista[static_cast<std::size_t>(indice)]
                                                                           : nullptr;
  }

  REG_ADIANTAMENTO_VIAGEM m_adiantamento{};
  std::vector<tagREG_TESOURARIAPS> m_tipo1;
  std::vector<REG_CONTABIL_VIAGEM> m_tipo2;
  std::vector<REG_CONTABIL_VIAGEM> m_tipo3;
  std::vector<tagREG_TESOURARIAPS> m_tipo4;
  std::map<ULONGLONG, CString> m_textos;
  CDadosSarvo* m_pDadosSarvo = nullptr;  // not owned
};
