#include "ui/classification/DlgClassificacaoMensagens.h"

#include "framework/Mensagens.h"
#include "mfc/AfxMensagem.h"
#include "win32/MessageBox.h"

namespace {

struct TextoPadrao {
  WORD numero;
  const char* texto;
};

constexpr TextoPadrao TEXTOS_PADRAO[] = {
    {MENSAGEM_SEM_FILIAL_TITULO, "Informe a filial do título antes de classificá-lo."},
    {MENSAGEM_DIFERENCA_VALOR, "A soma das classificações não confere com o valor do documento."},
    {MENSAGEM_SEM_LINHAS, "Informe a classificação contábil do documento."},
    {MENSAGEM_COMPLEMENTO_INVALIDO, "Complemento do histórico inválido."},
    {MENSAGEM_HISTORICO_OBRIGATORIO, "A grade contábil exige histórico ou complemento."},
};

}  // namespace

CString TextoMensagemClassificacao(WORD numero)
{
  char texto[256];
  LeMensagemModulo(numero, texto, "zr");
  if (texto[0] != '\0') return CString(texto);
  for (const TextoPadrao& padrao : TEXTOS_PADRAO)
    if (padrao.numero == numero) return CString(padrao.texto);
  CString desconhecida;
  desconhecida.Format("Mensagem %u.", static_cast<unsigned>(numero));
  return desconhecida;
}

void MostraMensagemClassificacao(WORD numero) { MostraRecusaClassificacao(TextoMensagemClassificacao(numero)); }

void MostraRecusaClassificacao(const char* texto) { AfxMessageBox(texto, MB_OK | MB_ICONEXCLAMATION); }
