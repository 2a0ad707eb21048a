# bash completion for n64dumper-cli
# The commands and each command's options are read from the program's own
# --help, so the completion knows what the installed program knows.

# Prints the option names of the help text on stdin, one a line; with
# "values", only those that take a value.
_n64dumper_cli_options()
{
    local line name which=$1
    while IFS= read -r line; do
        [[ $line =~ ^\ +(-[[:alnum:]],\ )?(--[[:alnum:]][[:alnum:]-]*)(\ <?[A-Z]|=)? ]] || continue
        name=${BASH_REMATCH[2]}
        if [[ $which != values || -n ${BASH_REMATCH[3]} ]]; then
            printf '%s\n' "$name"
            [[ $which != values && -n ${BASH_REMATCH[1]} ]] && printf '%s\n' "${BASH_REMATCH[1]%, }"
        fi
    done
}

_n64dumper_cli()
{
    local program=${COMP_WORDS[0]} cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    local help commands
    help=$("$program" --help 2>/dev/null) || return
    commands=$(awk '/^Commands:/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^  [a-z]/ { print $1 }' <<<"$help")

    # The command is the first word that is neither an option nor an option's value.
    local command= i word values
    values=$(_n64dumper_cli_options values <<<"$help")
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == -* ]]; then
            [[ $word != *=* ]] && grep -qxF -- "$word" <<<"$values" && ((i++))
        elif grep -qxF -- "$word" <<<"$commands"; then
            command=$word
            break
        fi
    done
    local command_help=$help
    if [[ -n $command ]]; then
        command_help=$("$program" "$command" --help 2>/dev/null)
        values=$(_n64dumper_cli_options values <<<"$command_help")
    fi

    if [[ $prev == -* ]] && grep -qxF -- "$prev" <<<"$values"; then
        case $prev in
        --device) COMPREPLY=($(compgen -d -- "$cur")) && compopt -o filenames 2>/dev/null ;;
        --save-type) COMPREPLY=($(compgen -W "sram eeprom flashram" -- "$cur")) ;;
        --format | --from | --to) COMPREPLY=($(compgen -W "raw eep sra fla srm" -- "$cur")) ;;
        --order) COMPREPLY=($(compgen -W "z64 v64 n64" -- "$cur")) ;;
        *-size) ;; # a number of bytes
        *) COMPREPLY=($(compgen -f -- "$cur")) ;;
        esac
        return
    fi
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_n64dumper_cli_options all <<<"$command_help" | sort -u)" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
        compopt -o filenames 2>/dev/null
    fi
}

complete -F _n64dumper_cli n64dumper-cli
