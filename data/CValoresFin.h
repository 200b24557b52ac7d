// CValoresFin: the origin values of a title (the fatura it collects, its
// invoices, and per invoice the charges and discounts, the withholdings of
// the income-tax family and of PIS/COFINS/CSLL, the other withholdings and
// the further amounts), kept by invoice number and exchanged with the
// receivables/payables server as a flat list of 96-byte value lines plus one
// text of descriptions (one line per invoice, each ended by a line feed).
//
// The loaded lines and the totals describe the list as loaded; the invoice
// operations change the invoices only, and GetValores writes them as they
// now stand. A copy goes through the flat form: the target loads the list
// the source writes, so its invoices are renumbered 1, 2, ... and other
// withholdings and further amounts of 0 or below are not carried.
//
// Arrays handed out are new copies owned by the caller's unique_ptr; the
// descriptions travel as BSTRs (UTF-16) and are kept as CP1252 text.
//
//   CValoresFin valores;
//   valores.SetValores(quantidade, linhas, descricoes);
//   WORD nota = 0;
//   valores.AlteraNota(nota, novaNota);               // nota: its new number
//   WORD n = 0;
//   std::unique_ptr<tagREG_VALORES_RECPAGPS[]> saida;
//   BstrPtr textos;
//   if (valores.GetValores(n, saida, textos)) ...    // hand back to the server
#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "com/BstrPtr.h"
#include "com/OleAuto.h"
#include "data/RegistrosNotaFiscal.h"
#include "mfc/CString.h"
#include "servers/interfaces/RegistrosRecPag.h"
#include "win32/WinTypes.h"

class CValoresFin {
public:
  // Slots of the other withholdings, in record order; the line type of
  // each is in data/TiposLinhaValor.h.
  enum SlotDemaisRetencoes {
    SLOT_INSS,
    SLOT_ISS,
    SLOT_IRPJ,
    SLOT_FUNRURAL,
    SLOT_ICMS,
    SLOT_IPI,
    SLOT_CAUCAO,
    SLOT_OUTROS1,
    SLOT_OUTROS2,
    SLOT_TIPO24,
    SLOT_TIPO25,
    SLOT_TIPO26,
    QUANTIDADE_SLOTS_RETENCOES
  };
  static constexpr int QUANTIDADE_OUTROS_VALORES = 7;  // line types 51 to 57

#pragma pack(push, 1)
  // An invoice's other withholdings.
  struct REG_DEMAIS_RETENCOES {
    CY cyValor[QUANTIDADE_SLOTS_RETENCOES];
    BYTE reservado[8];
    char cContabiliza[QUANTIDADE_SLOTS_RETENCOES];  // 'S'/'N' per slot
    WORD wReservado;
  };
  // An invoice's further amounts, line types 51 to 57 in order.
  struct REG_OUTROS_VALORES {
    CY cyValor[QUANTIDADE_OUTROS_VALORES];
  };
#pragma pack(pop)
  static_assert(sizeof(REG_DEMAIS_RETENCOES) == 118);

  // Everything held for one invoice; the counts are the lists' sizes.
  struct REG_VALORES_NOTA {
    WORD nNota = 0;
    REG_OUTROS_VALORES regOutros{};
    REG_ZR_NOTA_FISCAL regNota{};
    REG_DEMAIS_RETENCOES regDemais{};
    std::vector<REG_ZR_DESCONTO> descontos;
    std::vector<REG_ZR_RETENCAO> retencoes;
  };

  // The fatura's value and number (up to 13 characters).
  struct DADOS_FATURA {
    CY cyValor{};
    char szNumero[14]{};
  };

  CValoresFin();
  CValoresFin(const CValoresFin& outro);
  CValoresFin& operator=(const CValoresFin& outro);
  virtual ~CValoresFin();

  // Empties the object and prepares `nLinhas` zeroed lines.
  void Limpa(WORD nLinhas);

  // Flat form. `linhas` may be null (the lines are then zero); a null BSTR
  // is an empty text.
  void SetValores(WORD nLinhas, const tagREG_VALORES_RECPAGPS* linhas, BSTR descricoes);
  bool GetValores(WORD& nLinhas, std::unique_ptr<tagREG_VALORES_RECPAGPS[]>& linhas, BstrPtr& descricoes) const;
  // The advance form: type 20 lines open the entries.
  void BuscaAdiantamentos(WORD nLinhas, const tagREG_VALORES_RECPAGPS* linhas);
  bool GetAdiantamentos(WORD& nLinhas, std::unique_ptr<tagREG_VALORES_RECPAGPS[]>& linhas) const;

  // This object's flat list against another: the line counts (this minus
  // other), then the lines byte for byte (-1 or 1), then the descriptions
  // (-1 or 1); 0 when equal.
  int Compara(WORD nLinhas, const tagREG_VALORES_RECPAGPS* linhas, BSTR descricoes) const;
  // The other is taken as a copy: as it now stands, through its flat form.
  int ComparaValores(CValoresFin outro) const;
  // Whether field `campo` is unchanged between this object as loaded and
  // the other as it now stands (taken as a copy).
  bool ComparaCampo(LONG campo, CValoresFin outro) const;

  void SetFatura(const DADOS_FATURA& fatura);
  // From the first loaded line when it is of type 1; else zero and false.
  bool GetFatura(DADOS_FATURA& fatura) const;
  // Totals of the last load by kind: 1 fatura, 2 gross, 3 charges, 14 net,
  // an other-withholding type its slot; anything else 0.
  CY GetValor(signed char tipo) const;
  // Sums over the invoices held now.
  CY GetValorBruto() const;
  CY GetValorLiquido() const;
  WORD GetQuantidadeLinhas() const { return m_nLinhas; }
  WORD GetQuantidadeNotas() const;

  // One invoice. Getters zero their outputs first and answer whether the
  // invoice is held; setters do nothing for an invoice not held.
  bool GetNota(WORD nota, REG_ZR_NOTA_FISCAL& regNota) const;
  // The invoices numbered 1 to the highest, in order.
  bool GetNotas(WORD& quantidade, std::unique_ptr<REG_ZR_NOTA_FISCAL[]>& notas) const;
  bool GetValoresNota(WORD nota, REG_DEMAIS_RETENCOES& demais) const;
  bool GetOutrosValores(WORD nota, REG_OUTROS_VALORES& outros) const;
  bool GetDescontos(WORD nota, WORD& quantidade, std::unique_ptr<REG_ZR_DESCONTO[]>& descontos) const;
  bool GetRetencoes(WORD nota, WORD& quantidade, std::unique_ptr<REG_ZR_RETENCAO[]>& retencoes) const;
  WORD GetQuantidadeDescontos(WORD nota) const;
  WORD GetQuantidadeRetencoes(WORD nota) const;
  bool GetEncargos(WORD nota, REG_DEMAIS_RETENCOES& demais, WORD& quantidadeDescontos,
                   std::unique_ptr<REG_ZR_DESCONTO[]>& descontos, WORD& quantidadeRetencoes,
                   std::unique_ptr<REG_ZR_RETENCAO[]>& retencoes, REG_OUTROS_VALORES& outros) const;
  // Fills the record's charges, withholdings, other withholdings and
  // further amounts; its number and invoice stay.
  bool GetRegistroEncargos(WORD nota, REG_VALORES_NOTA& registro) const;
  bool TemEncargos(WORD nota) const;

  // Stores the invoice under `nota`, keeping what that invoice held. Number
  // 0 asks for a new invoice, numbered after the highest number ever held,
  // written back to `nota` and into the record.
  void AlteraNota(WORD& nota, REG_ZR_NOTA_FISCAL regNota);
  // AlteraNota with the record's invoice, then all of its parts.
  void AdicionaNota(WORD& nota, const REG_VALORES_NOTA& registro);
  void AdicionaNotaEncargos(WORD& nota, const REG_ZR_NOTA_FISCAL& regNota, const REG_DEMAIS_RETENCOES& demais,
                            WORD quantidadeDescontos, const REG_ZR_DESCONTO* descontos, WORD quantidadeRetencoes,
                            const REG_ZR_RETENCAO* retencoes);
  void AtualizaEncargos(WORD nota, const REG_DEMAIS_RETENCOES& demais, WORD quantidadeDescontos,
                        const REG_ZR_DESCONTO* descontos, WORD quantidadeRetencoes, const REG_ZR_RETENCAO* retencoes);
  void SetValoresNota(WORD nota, const REG_DEMAIS_RETENCOES& demais);
  void SetOutrosValores(WORD nota, const REG_OUTROS_VALORES& outros);
  // Null arrays count as empty.
  void SetDescontos(WORD nota, WORD quantidade, const REG_ZR_DESCONTO* descontos);
  void SetRetencoes(WORD nota, WORD quantidade, const REG_ZR_RETENCAO* retencoes);
  // The other invoices keep their numbers.
  void RemoveNota(WORD nota);

  // Invoice 1 becomes a bare record with `valor` as its gross value.
  void SetValorAdiantamento(CY valor);
  CY GetValorAdiantamento() const;

  // Installments: the invoices seen by their number, from 1 to
  // GetNumeroParcelas() (CValoresFinParcelas.cpp). A number not held is
  // absent: codes 0, records zeroed, results false.
  WORD GetNumeroParcelas() const;
  WORD GetCodigoParcela(WORD parcela) const;
  // The other withholdings' amounts and flags, with the installment's code
  // in the last 16 bits.
  bool LeParcela(WORD parcela, REG_DEMAIS_RETENCOES& regParcela) const;
  // The installment's invoice.
  bool MostraEncargos(WORD parcela, REG_ZR_NOTA_FISCAL& regNota) const;
  // Its charges as a new array; true when there is at least one.
  bool GetDadosParcela(WORD parcela, WORD& quantidade, std::unique_ptr<REG_ZR_DESCONTO[]>& descontos) const;
  // The sum of the installment's charges when it has a code; zero otherwise.
  CY GetSomaEncargosParcela(WORD parcela) const;

private:
  // A flat list as GetValores hands it out.
  struct ListaValores {
    std::vector<tagREG_VALORES_RECPAGPS> linhas;
    CString descricoes;
  };
  class Carga;

  ListaValores MontaValores() const;
  ListaValores MontaAdiantamentos() const;
  void Carrega(WORD nLinhas, const tagREG_VALORES_RECPAGPS* linhas, const CString& descricoes, bool adiantamentos);
  void CopiaDe(const CValoresFin& outro);
  const REG_VALORES_NOTA* Nota(WORD nota) const;
  REG_VALORES_NOTA* Nota(WORD nota);
  // The invoice held under an installment number; null for 0 or beyond.
  const REG_VALORES_NOTA* Parcela(WORD parcela) const;
  // The loaded line at `posicao`; null beyond them.
  const tagREG_VALORES_RECPAGPS* LinhaCarregada(std::size_t posicao) const;
  bool ComparaNotas(LONG campo, const CValoresFin& outro) const;
  bool ComparaTotalNotasIrrf(const CValoresFin& outro) const;
  template <class Iguais>
  bool PercorreLinhas(const CValoresFin& outro, std::initializer_list<BYTE> tipos, Iguais iguais) const;

  WORD m_nLinhas = 0;
  WORD m_nNotas = 0;  // highest invoice number held; never lowered by a removal
  CString m_strDescricoes;
  CY m_cyFatura{};
  char m_szFatura[14]{};
  std::unique_ptr<tagREG_VALORES_RECPAGPS[]> m_pLinhas;
  std::map<WORD, REG_VALORES_NOTA> m_mapValoresNota;
  // Sums of the last load: gross and net in regNota, per slot in regDemais,
  // all charges in descontos[0] and all withholdings in retencoes[0] (both
  // present exactly when lines were loaded).
  REG_VALORES_NOTA m_regTotais;
};
