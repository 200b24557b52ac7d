#include "ui/treasury/MensagensCheques.h"

#include "framework/Mensagens.h"
#include "mfc/AfxMensagem.h"
#include "win32/MessageBox.h"

namespace {

struct TextoPadrao {
  MensagemCheques numero;
  const char* texto;
};

constexpr TextoPadrao TEXTOS_PADRAO[] = {
    {MENSAGEM_VALOR_ZERADO, "O valor deve ser maior que zero."},
    {MENSAGEM_SEM_BANCO, "Informe o banco do cheque."},
    {MENSAGEM_SEM_AGENCIA, "Informe a agência do cheque."},
    {MENSAGEM_SEM_CONTA, "Informe a conta corrente do cheque."},
    {MENSAGEM_SEM_DIGITO, "Informe o dígito da conta corrente."},
    {MENSAGEM_SEM_NUMERO, "Informe o número do cheque."},
    {MENSAGEM_CPF_CNPJ_INVALIDO, "CPF/CNPJ inválido."},
    {MENSAGEM_VENCIMENTO_DIFERENTE, "O vencimento do cheque deve ser igual ao vencimento informado."},
};

}  // namespace

void MostraMensagemCheques(MensagemCheques numero)
{
  char texto[256];
  LeMensagemModulo(numero, texto, "zr");
  const char* mostrado = texto;
  if (texto[0] == '\0')
    for (const TextoPadrao& padrao : TEXTOS_PADRAO)
      if (padrao.numero == numero) mostrado = padrao.texto;
  AfxMessageBox(mostrado, MB_OK | MB_ICONEXCLAMATION);
}
