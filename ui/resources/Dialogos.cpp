// The dialog templates. Controls are listed in tab order; geometry in
// dialog units, as the dialogs' own descriptions give it where they do.
#include "mfc/Mensagens.h"
#include "ui/resources/RecursosCalvimo.h"

namespace {

// Defines the settlement-by-offset dialog and collects it with the templates built by the other
// functions into one vector. TabelaCalvimo takes that vector as the dialog part of the resource
// table, which is what a lookup by id searches once the library has joined the chain. The style
// constants serve the local template alone, since the other functions bring their own.
constexpr DWORD MODAL = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD VISIVEL = WS_VISIBLE;
constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD BOTAO = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD PADRAO = WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD GRADE = WS_VISIBLE | WS_TABSTOP | WS_BORDER;

ModeloDialogo Compensacao()
{
  // Two grids of equal size are stacked, 24 to 110 and 114 to 200, with the total line at 206. The
  // date is disabled, so the first field the user can reach is the reason, 2340. The resource test
  // expects this caption and the size 532 by 243, so a change to them has to be made there too.
  return {IDD_COMPENSACAO, "Baixa por Compensação", 0, 0, 532, 243, MODAL, 0, "MS Shell Dlg", 8,
          {
              {0xFFFF, "Static", "Data:", 7, 8, 20, 8, VISIVEL},
              {2339, "Edit", "", 30, 6, 50, 12, EDIT | WS_DISABLED},
              {0xFFFF, "Static", "Motivo:", 90, 8, 28, 8, VISIVEL},
              {2340, "Edit", "", 120, 6, 405, 12, EDIT},
              {2342, "GXWND", "", 7, 24, 518, 86, GRADE},
              {2341, "GXWND", "", 7, 114, 518, 86, GRADE},
              {2343, "Static", "Total Compensado: ", 7, 206, 300, 8, VISIVEL},
              {IDOK, "Button", "OK", 367, 222, 50, 14, PADRAO},
              {IDCANCEL, "Button", "Cancelar", 421, 222, 50, 14, BOTAO},
              {2344, "Button", "Imprimir", 475, 222, 50, 14, BOTAO},
          }};
}

}  // namespace

std::vector<ModeloDialogo> DialogosCalvimo()
{
  // A template missing from this list never enters the table, even if its function and id exist.
  // The control checks of the resource test loop over the same table, so a dialog added here is
  // covered by them at once.
  return {
      Compensacao(),
      DialogoClassificacao(),
      DialogoConfigSmtp(),
      DialogoAdiantamentos(),
      DialogoConsultaBaixas(),
      DialogoPrevia(),
      DialogoDuplicar(),
      DialogoDadosDuplicar(),
      DialogoDadosSacado(),
      DialogoTitulosExclusao(),
      DialogoSubstituicao(),
      DialogoConsultaSubstituicao(),
      DialogoConsultaCredito(),
      DialogoBaixaCredito(),
      DialogoOcorrencia(),
      DialogoProrrogacaoVenc(),
      DialogoConfirmacaoAlteracao(),
      DialogoLogErro(),
      DialogoRetencaoINSS(),
      DialogoTabelaProgressiva(),
      DialogoRetencaoIR(),
      DialogoTipoRetencao(), DialogoComposicaoRetencao(), DialogoEncargoBaixaEdit(),
      DialogoEncargos(),
      DialogoPPDadosBaixa(), DialogoPPLancamento(), DialogoPPTreeCFRT(), DialogoPPTesouraria(),
      DialogoChequeTerceiro(),
      DialogoFiltroChequeTerceiro(),
      DialogoConsultaAdiantamento(),
      DialogoEstornoAdiantamentos(),
      DialogoLeiauteEtiquetas(),
  };
}
