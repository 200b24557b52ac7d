// CChequeTerceiroEdit: the value field that holds the total of the cheques
// received from customers used to pay. F4 (or the query button) reads the
// received cheques still open, runs the received-cheques dialog in
// selection mode with the cheques marked before and, on OK, keeps the
// cheques marked and shows their total. Setting the value to 0 forgets
// them. Inicializa creates the treasury server; failures are reported
// (QVTrataErro2, source "ChequeTerceiroEdit") and the field goes on with
// what it has. A text that is not an amount is refused on leaving the field.
//
//   m_cheques.SubclassDlgItem(2215, this);
//   m_cheques.Inicializa(empresa, usuario, sessao);
//   m_cheques.SetValorMarcado(aPagar);
//   ... F4 ...
//   WORD quantidade; tagREG_CHEQUE_3PS* cheques;
//   m_cheques.GetChequesMarcados(quantidade, cheques);   // notes and delete[] are the caller's
#pragma once

#include "framework/CInterfacePtr.h"
#include "servers/interfaces/IQVZR_Tesouraria.h"
#include "ui/controls/CValorConsultaEdit.h"
#include "ui/treasury/ListaChequesTerceiro.h"

class CChequeTerceiroEdit : public CValorConsultaEdit {
public:
  static constexpr char FONTE[] = "ChequeTerceiroEdit";
  static constexpr int MAXIMO_CARACTERES = 11;
  static constexpr DWORD ERRO_CRIACAO = 287563;
  static constexpr DWORD ERRO_INICIALIZACAO = 287571;
  static constexpr DWORD ERRO_CHEQUES = 287580;

  CChequeTerceiroEdit() = default;
  ~CChequeTerceiroEdit() override = default;

  // Limits the text, shows 0 and creates and opens the server. Then the
  // base's.
  bool Inicializa(const char* empresa, WORD usuario, LONG sessao) override;

  // The amount to pay, shown in the dialog.
  void SetValorMarcado(CY valor) { m_valorMarcado = valor; }
  // 0 also forgets the marked cheques and the amount to pay.
  void SetValor(CY valor) override;
  using CValorConsultaEdit::SetValor;
  // A new array of the marked cheques with new notes (null and 0 when
  // none); the caller frees the notes and the array (delete[]).
  void GetChequesMarcados(WORD& quantidade, tagREG_CHEQUE_3PS*& cheques) const;

  void OnConsulta(CConsulta* consulta) override;
  static void F4(LONG, unsigned short, LONG, unsigned short, CString*) {}

private:
  // The open received cheques by situation, due date and value; the
  // list owns their notes.
  void LeChequesAbertos(ListaChequesTerceiro& cheques) const;
  void Relata(HRESULT resultado, DWORD erro, int linha) const;

  CY m_valorMarcado{};
  ListaChequesTerceiro m_marcados;
  CInterfacePtr<IQVZR_Tesouraria, IID_IQVZR_Tesouraria> m_tesouraria;
};
