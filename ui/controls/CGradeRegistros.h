// CGradeRegistros: the shape the invoice, charge and withholding grids
// share. The grid holds its records itself (record i is row i + 1), the
// owner changes them only through the list operations, and every cell is
// built from the record of its row when drawn; one copy of the record of
// the row composed last serves all of that row's cells.
//
// Records are matched by their key (the first field); the owner's add
// button gives a new key, its alter button the selected row's key. A
// selected row's record goes to RegistroSelecionado; Tab leaves for the
// owner's next or previous control and Delete sends the owner the grid's
// remove command.
//
//   class CGridExemplo : public CGradeRegistros<REG_EXEMPLO> { ... TextoRegistro, ComandoRemover ... };
//   grade.SetRegistros(quantidade, registros);
//   grade.Adiciona(registro, true);       // overwrites the row of the same key, else appends
//   grade.SendMessage(WM_ATUALIZA_GRID, ATUALIZA_TUDO);
//   std::unique_ptr<REG_EXEMPLO[]> copia;
//   grade.GetRegistros(quantidade, copia); // null when there are none
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "data/RegistrosNotaFiscal.h"
#include "ferulon/CQVGridWnd.h"
#include "ui/controls/AtualizaGrid.h"

// The keys the grids match records by.
inline LONG ChaveRegistro(const REG_ZR_RETENCAO& registro) { return registro.nSequencia; }
inline LONG ChaveRegistro(const REG_ZR_DESCONTO& registro) { return registro.nSequencia; }
inline WORD ChaveRegistro(const REG_ZR_NOTA_FISCAL& registro) { return registro.nNota; }

template <class Registro>
class CGradeRegistros : public CQVGridWnd {
public:
  // Replaces the records by a copy of the `quantidade` given.
  void SetRegistros(WORD quantidade, const Registro* registros)
  {
    SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LIMPA);
    m_registros.assign(registros, registros + (registros != nullptr ? quantidade : 0));
    SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, static_cast<LPARAM>(m_registros.size()));
  }

  // A copy of the records in row order, owned by the caller; null when none.
  void GetRegistros(WORD& quantidade, std::unique_ptr<Registro[]>& registros) const
  {
    quantidade = static_cast<WORD>(m_registros.size());
    registros.reset();
    if (quantidade == 0) return;
    registros = std::make_unique<Registro[]>(quantidade);
    std::copy_n(m_registros.begin(), quantidade, registros.get());
  }

  const std::vector<Registro>& Registros() const { return m_registros; }

  // With `procuraChave`, the first record of the same key is overwritten
  // and its row repainted; otherwise, or when no record has the key, the
  // record is appended as a new row.
  void Adiciona(const Registro& registro, bool procuraChave)
  {
    if (procuraChave) {
      const auto achado = Procura(registro);
      if (achado != m_registros.end()) {
        *achado = registro;
        m_linhaCopia = 0;
        SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA, static_cast<LPARAM>(achado - m_registros.begin() + 1));
        return;
      }
    }
    m_registros.push_back(registro);
    SendMessage(WM_ATUALIZA_GRID, ATUALIZA_INCLUI_LINHAS, 1);
  }

  // Removes the first record of the key of `registro`; the row at its place
  // (or the new last row) becomes the selected one.
  void Remove(const Registro& registro)
  {
    const auto achado = Procura(registro);
    LPARAM linha = 0;
    if (achado != m_registros.end()) {
      linha = static_cast<LPARAM>(achado - m_registros.begin() + 1);
      m_registros.erase(achado);
      m_linhaCopia = 0;
    }
    SendMessage(WM_ATUALIZA_GRID, ATUALIZA_LINHA_REMOVIDA | ATUALIZA_POSICIONA, linha);
  }

  void OnLinhaSelecionada(int linha) override
  {
    if (linha < 1 || static_cast<std::size_t>(linha) > m_registros.size()) return;
    RegistroSelecionado(m_registros[static_cast<std::size_t>(linha - 1)]);
  }

  BOOL ProcessKeys(CWnd* origem, UINT mensagem, UINT tecla, UINT repeticoes, UINT flags) override
  {
    return TeclasDaGrade(mensagem, tecla) || CQVGridWnd::ProcessKeys(origem, mensagem, tecla, repeticoes, flags);
  }

protected:
  // The text of a logical column of the record.
  virtual CString TextoRegistro(const Registro& registro, int logica) = 0;
  // The owner's command that removes the selected row (sent on Delete).
  virtual UINT ComandoRemover() const = 0;
  // The record of the row the user selected.
  virtual void RegistroSelecionado(const Registro&) {}
  // The logical column shown as a check box (-1: none) and whether the
  // record checks it.
  virtual int ColunaMarca() const { return -1; }
  virtual bool Marcado(const Registro&) const { return false; }

  const Registro* RegistroDaLinha(ROWCOL linha)
  {
    if (linha < 1 || linha > m_registros.size()) return nullptr;
    if (linha != m_linhaCopia) {
      m_copia = m_registros[linha - 1];
      m_linhaCopia = linha;
    }
    return &m_copia;
  }

  std::optional<CString> TextoCelula(ROWCOL linha, int logica) override
  {
    const Registro* const registro = RegistroDaLinha(linha);
    if (registro == nullptr) return CString();
    return TextoRegistro(*registro, logica);
  }

  void ComposeStyleRowCol(ROWCOL linha, ROWCOL coluna, CGXStyle* estilo) override
  {
    CQVGridWnd::ComposeStyleRowCol(linha, coluna, estilo);
    if (linha == 0 || coluna == 0 || ColunaMarca() < 0) return;
    if (GetIndiceColuna(GetValueRowCol(0, coluna)) != ColunaMarca()) return;
    const Registro* const registro = RegistroDaLinha(linha);
    const TravaLiberada semTrava(GetParam());
    estilo->SetControl(GX_IDS_CTRL_CHECKBOX).SetValue(registro != nullptr && Marcado(*registro) ? "TRUE" : "FALSE");
  }

  // The check box reads "TRUE" as checked, "FALSE" as unchecked.
  void MarcasVerdadeiroFalso()
  {
    StandardStyle()
        .SetUserAttribute(GX_IDS_UA_CHECKBOX_CHECKED, "TRUE")
        .SetUserAttribute(GX_IDS_UA_CHECKBOX_UNCHECKED, "FALSE");
  }

  LONG GetQuantidadeRegistros() override { return static_cast<LONG>(m_registros.size()); }
  void EsvaziaRegistros() override
  {
    m_registros.clear();
    m_linhaCopia = 0;
  }

private:
  // Tab to the owner's next or previous control, Delete to the owner as
  // the remove command; TRUE when the key was one of them. (The grid's
  // own command would go out on a double click too.)
  BOOL TeclasDaGrade(UINT mensagem, UINT tecla)
  {
    if (mensagem == WM_KEYDOWN && tecla == VK_DELETE) {
      if (CWnd* const dono = GetParent())
        dono->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ComandoRemover()), 0), 0);
      return TRUE;
    }
    return TeclasDoDono(mensagem, tecla);
  }

  typename std::vector<Registro>::iterator Procura(const Registro& registro)
  {
    return std::find_if(m_registros.begin(), m_registros.end(),
                        [&](const Registro& outro) { return ChaveDe(outro) == ChaveDe(registro); });
  }
  static auto ChaveDe(const Registro& registro) { return ChaveRegistro(registro); }

  std::vector<Registro> m_registros;
  Registro m_copia{};
  ROWCOL m_linhaCopia = 0;   // the row m_copia holds (0: none)
};
